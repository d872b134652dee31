// The simulator's own promises, on which every other test relies.
#include "tests/support/core/machine_test.h"

#include "base/event.h"
#include "base/protocols.h"

namespace zorv::test {
namespace {

constexpr VariableName kKept{u"Kept", efi::kGlobalVariableGuid};
constexpr VariableName kLost{u"Lost", efi::kGlobalVariableGuid};

TEST_F(MachineTest, CallbacksWaitForTheLevelToDropAndRunHighestFirst) {
  std::string order;
  const auto low = Event::After(10ms, [&] { order += "low "; });
  const auto high = Event::After(
      20ms, [&] { order += "high "; }, efi::Tpl::kNotify);
  {
    const RaisedTpl raised{efi::Tpl::kNotify};
    Stall(50ms);
    size_t index = 0;
    const efi::EventHandle handle = low->handle();
    EXPECT_EQ(Boot().WaitForEvent(1, &handle, &index), Status::kUnsupported);
    EXPECT_EQ(order, "");
  }
  EXPECT_EQ(order, "high low ");
}

TEST_F(MachineTest, StartedCodeRunsAsKeysArriveUntilItResets) {
  machine.ConnectConsoles();
  Start([] {
    for (efi::InputKey key{}; key.scanCode != efi::ScanCode::kF10;) {
      if (IsError(System().conIn->ReadKeyStroke(System().conIn, &key))) continue;
      IgnoreError(System().conOut->OutputString(System().conOut, Text(1, key.character).c_str()));
    }
    Runtime().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
  });
  Type(u"hi");
  EXPECT_EQ(console.Row(0), u"hi");
  EXPECT_EQ(processor.state(), State::kRunning);
  Press(Key::kF10);
  EXPECT_EQ(processor.resetType(), efi::ResetType::kCold);
}

TEST_F(MachineTest, OnlyNonVolatileVariablesOutliveABoot) {
  InOneBoot([] {
    EXPECT_OK(SetVariable(kKept, efi::kVariableNvBs, Bytes{1, 2}));
    EXPECT_OK(SetVariable(kLost, efi::kVariableBootService, Bytes{3}));
  });
  EXPECT_THAT(variables.ValueOf(u"Kept"), ElementsAre(1, 2));
  EXPECT_EQ(GetVariableAlloc(kLost).status(), Status::kNotFound);
}

TEST_F(MachineTest, AChosenCallFails) {
  faults.Fail("AllocatePool", Status::kOutOfResources, 1, 1);
  EXPECT_OK(Buffer::Allocate(8));
  EXPECT_EQ(Buffer::Allocate(8).status(), Status::kOutOfResources);
  EXPECT_OK(Buffer::Allocate(8));
  EXPECT_EQ(pool.blocksInUse(), 0);
}

}  // namespace
}  // namespace zorv::test
