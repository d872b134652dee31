#include "post/flow/boot_flow.h"

#include "base/cpu.h"
#include "driver/graphical_setup.h"
#include "engine/forms/database.h"
#include "engine/state.h"
#include "post/boot/boot_options.h"
#include "post/flow/post_keys.h"
#include "tests/post/post_test.h"
#include "uefi/board/post_notice.h"
#include "uefi/board/post_screen.h"
#include "uefi/board/silent_boot.h"

namespace zorv::test {
namespace {

using post::BootFlow;

class BootFlowTest : public PostTest {
 protected:
  void AddHotKey(uint16_t number, const Key& key, uint16_t bootOption, uint32_t crcError = 0) {
    const Bytes option = variables.ValueOf(Format(u"Boot%04X", bootOption));
    uint32_t crc = 0;
    ASSERT_OK(Boot().CalculateCrc32(option.data(), option.size(), &crc));
    constexpr uint32_t kOneKey = 1 << 30;
    PutGlobal(Format(u"Key%04X", number),
              ByteWriter{}.U32(kOneKey).U32(crc ^ crcError).U16(bootOption).U16(0).Write(key.data.key).bytes());
  }
};

TEST_F(BootFlowTest, BootsBootNextThenTheOrderThenOpensSetup) {
  AddOption(0, u"A");
  AddOption(1, u"B", 1, {7, 8, 9});
  AddOption(2, u"C");
  PutOrder(u"BootNext", {2});
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());

  ASSERT_THAT(StartedNames(), ElementsAre(u"C", u"A", u"B", u"C"));
  EXPECT_THAT(started[0].bootCurrent, ElementsAre(2));
  EXPECT_THAT(started[2].bootCurrent, ElementsAre(1));
  EXPECT_THAT(started[2].loadOptions, ElementsAre(7, 8, 9));
  EXPECT_FALSE(variables.Find(u"BootNext"));
  EXPECT_FALSE(variables.Find(u"BootCurrent"));
}

TEST_F(BootFlowTest, ABootWithoutSetupReadsNoFileButTheLogo) {
  AddOption(0, LoadOption{u"OS", EfiFileDevicePath(nullptr, u"OS")});
  images.Add(EfiFileDevicePath(nullptr, u"OS"), [](Handle) -> Status { cpu::Halt(); });
  SetQuietBoot(1);
  PowerOn();
  ASSERT_EQ(processor.RunToEnd(), State::kHalted);
  EXPECT_EQ(faults.calls("ReadSection"), 2) << "the setup data and the logo: no font, no artwork";
  EXPECT_EQ(setupRuns, 0);
}

TEST_F(BootFlowTest, TellsOtherModulesOfEachStepInOrder) {
  const std::vector<Guid> steps = {
      "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid, "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid,
      "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid, "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid,
      "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid, "8C12A959-70BC-4362-B437-B80514A1916E"_guid,
      "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid};
  AddOption(0, u"A");
  PutGlobal(u"BootNext", Bytes{0, 0, 0});
  EnterSetup();
  LeaveSetup();

  std::vector<Guid> seen = handles.installed();
  std::erase_if(seen, [&](const Guid& guid) { return std::ranges::count(steps, guid) == 0; });
  EXPECT_EQ(seen, steps);
  EXPECT_THAT(variables.ValueOf(u"BootNext"), SizeIs(3)) << "one of the wrong size is left alone";
}

TEST_F(BootFlowTest, WaitsForTheTimeout) {
  const std::pair<std::optional<uint16_t>, Duration> cases[] = {{0, 0s}, {3, 3s}, {std::nullopt, 10s}};
  AddOption(0, u"A");
  for (const auto& [stored, wait] : cases) {
    stored ? SetTimeout(*stored) : variables.Remove({u"Timeout", efi::kGlobalVariableGuid});
    InOneBoot([&, expected = wait] {
      const Duration start = events.now();
      PowerOn();
      ASSERT_TRUE(processor.RunUntil([&] { return !started.empty(); }));
      EXPECT_GE(events.now() - start, expected);
      EXPECT_LT(events.now() - start, expected + 100ms);
    });
  }
  EXPECT_THAT(OrderIn(u"Timeout"), ElementsAre(10));
}

TEST_F(BootFlowTest, OnlyThePlainSetupKeysEndAnEndlessWait) {
  AddOption(0, u"A");
  SetTimeout(0xFFFF);
  for (const Key key : {Key::kDelete, Key::kF2, Key{u'.'}}) {
    InOneBoot([&] {
      PowerOn();
      Press(Key::kDelete.With(efi::kLeftControl), Key::kEnter);
      processor.RunFor(20s);
      EXPECT_EQ(setupRuns, 0);
      Press(key);
      EXPECT_TRUE(RunUntilSetup());
      EXPECT_THAT(started, IsEmpty());
    });
  }
}

TEST_F(BootFlowTest, F8AsksForTheBootMenu) {
  PowerOn();
  Press(Key::kF8);
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_EQ(engine::State().postStatus, engine::PostStatus::kBootMenu);
  EXPECT_EQ(post::ReadBootFlow(), BootFlow::kBootMenu);

  post::Post().bootRequest = BootFlow::kNormal;
  post::Post().messagesEnabled = true;
  keyboard.Queue(Key::kF8);
  IgnoreError(post::PollPostKeys());
  EXPECT_THAT(console.written(), HasText(u"Entering"));
  EXPECT_EQ(console.written().find(u"Entering"), console.written().rfind(u"Entering"));
}

TEST_F(BootFlowTest, AHotKeyBootsItsOptionUnlessThatHasChanged) {
  AddOption(0, u"A");
  AddOption(1, u"B");
  AddOption(2, u"C");
  AddHotKey(0, Key::kF5, 1, /*crcError=*/1);
  AddHotKey(1, Key::kF6, 2);
  PutGlobal(u"Key0002", Bytes{0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0});
  PowerOn();
  Press(Key::kF5);
  EXPECT_THAT(started, IsEmpty());
  Press(Key::kF6);
  EXPECT_THAT(StartedNames(), ElementsAre(u"C", u"A", u"B", u"C"));
}

TEST_F(BootFlowTest, OfTwoHotKeysOnOneKeyTheLastFoundBoots) {
  AddOption(0, u"A");
  AddOption(1, u"B");
  AddOption(2, u"C");
  AddHotKey(0, Key::kF5, 1);
  AddHotKey(1, Key::kF5, 2);
  PowerOn();
  Press(Key::kF5);
  EXPECT_THAT(StartedNames(), ElementsAre(u"C", u"A", u"B", u"C"));
}

TEST_F(BootFlowTest, AKeyPressedAfterALoneModifierIsNotThrownAway) {
  AddOption(0, u"A");
  SetTimeout(0xFFFF);
  PowerOn();
  // A second press of a repeated key is dropped; a lone Shift begins a press of its own.
  keyboard.Queue(u'y');
  keyboard.Queue(u'y');
  keyboard.Queue(efi::KeyData{{}, efi::kShiftStateValid | efi::kLeftShift, efi::kKeyStateExposed});
  keyboard.Queue(Key::kDelete);
  EXPECT_TRUE(RunUntilSetup());
  EXPECT_TRUE(keyboard.allRead());
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(BootFlowTest, AKeyOfTheBoardRunsItsAction) {
  static int runs = 0;
  static const post::OemKeyFunction kKeys[] = {[](const efi::KeyRecord& key) -> post::BootFlowRule::Action {
    if (key.character != u'x') return nullptr;
    return [](const post::BootFlowRule&) { return ++runs, Status::kSuccess; };
  }};
  post::SetOemKeys(kKeys);
  PowerOn();
  Press(u'y', u'x');
  EXPECT_EQ(runs, 1);
}

TEST_F(BootFlowTest, TheOperatingSystemCanAskForSetup) {
  AddOption(0, u"A");
  PutGlobal(u"OsIndications", BytesOf(uint64_t{0x5}));
  variables.Put({u"OsIndicationsSupported", efi::kGlobalVariableGuid}, BytesOf(uint64_t{0x4}), efi::kVariableBsRt);
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(started, IsEmpty());
  EXPECT_EQ(engine::Database().pages.at(engine::State().startPage.value())->formId, 0x2714);
  EXPECT_EQ(LoadNumber(variables.ValueOf(u"OsIndications")), 0x4);
  EXPECT_EQ(LoadNumber(variables.ValueOf(u"OsIndicationsSupported")), 0x5);
}

TEST_F(BootFlowTest, TheStopRuleWaitsForAKeyWhileThereIsNothingToBoot) {
  variables.Put({u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid}, BytesOf(BootFlow::kStop));
  PowerOn();
  processor.RunFor(5s);
  Press(u'x');
  EXPECT_EQ(console.Row(0), u"No option to boot to.");
  EXPECT_EQ(console.Row(1), u"No option to boot to.");
  EXPECT_EQ(console.Row(2), u"");
  EXPECT_EQ(setupRuns, 0);
  processor.RunFor(3s);  // A key counts once the message can have been read.
  Press(Key::kDelete);
  EXPECT_TRUE(RunUntilSetup());
}

// The real setup needs the board's pointer protocol. This machine has none, so setup returns at once.
TEST_F(BootFlowTest, WhereSetupCannotShowARoundThatStartedNothingWaitsForAKey) {
  struct Case {
    const char* name;
    std::optional<BootFlow> rule;
    size_t startsPerRound;
  };
  static int setupTries = 0;
  const auto& codes = statusLog.codes();
  AddOption(0, u"OS");
  imageResult = Status::kLoadError;
  for (const Case& c : {Case{"an option that fails", std::nullopt, 1},
                        Case{"a rule that forbids booting", BootFlow::kNoBootDevice, 0}}) {
    InOneBoot([&] {
      if (c.rule) post::WriteBootFlow(*c.rule);
      ShowPostScreen();
      post::Post().runGraphicalSetup = [] {
        ++setupTries;
        return driver::RunGraphicalSetup();
      };
      keyboard.Queue(Key::kDelete);
      PowerOn();
      const size_t atStart = codes.size();
      processor.RunFor(60s);
      EXPECT_THAT(started, SizeIs(c.startsPerRound)) << c.name;
      EXPECT_LE(setupTries, 2) << c.name;
      EXPECT_LE(codes.size(), atStart + 2 * c.startsPerRound) << c.name;
      EXPECT_THAT(console.Contents(), HasText(u"No option to boot to.")) << c.name;

      const int triesBefore = setupTries;
      Press(u'x');
      processor.RunFor(10s);
      EXPECT_THAT(started, SizeIs(2 * c.startsPerRound)) << c.name << ": one key, one round";
      EXPECT_LE(setupTries, triesBefore + 1) << c.name;
      EXPECT_EQ(setupRuns, 0) << c.name;
    });
  }
}

TEST_F(BootFlowTest, ARuleThatForbidsBootingOpensSetupAgain) {
  AddOption(0, u"A");
  post::WriteBootFlow(BootFlow::kNoBootDevice);
  PowerOn();
  processor.RunFor(5s);
  Press(Key::kDelete);
  LeaveSetup();
  EXPECT_EQ(setupRuns, 2);
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(BootFlowTest, ANestedCallRunsSetupOnceAndReturns) {
  static std::optional<Status> nested;
  const LoadOption option{u"Tool", EfiFileDevicePath(nullptr, u"tool")};
  AddOption(0, option);
  images.Add(option.path, [](Handle) -> Status {
    nested = LocateProtocol<efi::PostScreenProtocol>()->EnterSetupOrBoot();
    cpu::Halt();
  });
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_EQ(engine::State().mainProcedureDepth, 2);
  LeaveSetup();
  EXPECT_EQ(nested, Status::kSuccess);
  EXPECT_EQ(engine::State().mainProcedureDepth, 1);
}

TEST_F(BootFlowTest, TheFirstBootCreatesThePasswordVariable) {
  variables.Remove({u"QELVSKSetup", variables.Find(u"QELVSKSetup")->vendor});
  AddOption(0, u"A");
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(variables.ValueOf(u"QELVSKSetup"), SizeIs(81));
  EXPECT_THAT(started, SizeIs(1));
}

TEST_F(BootFlowTest, TheBoardsNoticeCanSendTheUserIntoSetup) {
  static bool prepared = false;
  const VariableName flag{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};
  variables.Put(flag, Bytes{1, 1});
  Install(efi::PostNoticeProtocol{.requested = 1,
                                  .Show = [](uint8_t* answer) EFIAPI { return *answer = 1, Status::kSuccess; },
                                  .Prepare = []() EFIAPI { prepared = true; }});
  Install(efi::PostNoticeHostProtocol{[](efi::PostNoticeProtocol*) EFIAPI { return Status::kSuccess; }});
  AddOption(0, u"A");
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_TRUE(prepared);
  EXPECT_THAT(started, IsEmpty());
  EXPECT_THAT(variables.ValueOf(flag.name), ElementsAre(1, 0));
}

class SilentBootTest : public PostTest {
 protected:
  SilentBootTest() {
    AddOption(1, u"B");
    AddOption(0, u"A", 0);
    post::WriteBootFlow(BootFlow::kSilent);
    Install(efi::SilentBootProtocol{[]() EFIAPI { return ++handOvers, Status::kNoMedia; }});
  }

  void ExpectReturn(Status status, int expectedHandOvers) {
    PowerOn();
    ASSERT_EQ(processor.RunToEnd(), State::kReturned);
    EXPECT_EQ(bootFlowResult, status);
    EXPECT_EQ(handOvers, expectedHandOvers);
    EXPECT_THAT(started, IsEmpty());
    EXPECT_EQ(post::ReadBootFlow(), BootFlow::kNormal);
    EXPECT_EQ(engine::State().mainProcedureDepth, 0);
  }

  static inline int handOvers = 0;
};

TEST_F(SilentBootTest, ANoticeThatLeadsIntoSetupBringsInEveryOption) {
  Install(efi::PostNoticeProtocol{.requestedAlways = 1,
                                  .Show = [](uint8_t* answer) EFIAPI { return *answer = 1, Status::kSuccess; },
                                  .Prepare = []() EFIAPI {}});
  Install(efi::PostNoticeHostProtocol{[](efi::PostNoticeProtocol*) EFIAPI { return Status::kSuccess; }});
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(post::BootOptions().options, SizeIs(2));
}

TEST_F(SilentBootTest, HandsTheFirstOptionToThePlatform) {
  ExpectReturn(Status::kNoMedia, 1);
  EXPECT_THAT(variables.writes(), Not(Contains(u"BootOrder")));
}

TEST_F(SilentBootTest, GivesWayToASetupKey) {
  keyboard.Queue(Key::kDelete);
  ExpectReturn(Status::kUnsupported, 0);
}

TEST_F(SilentBootTest, LeavesBootNextForTheFullBoot) {
  PutOrder(u"BootNext", {0});
  ExpectReturn(Status::kUnsupported, 0);
  EXPECT_THAT(OrderIn(u"BootNext"), ElementsAre(0));
}

}  // namespace
}  // namespace zorv::test
