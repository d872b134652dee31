#include "driver/entry.h"

#include "base/protocols.h"
#include "board/drivers/console.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/state.h"
#include "post/post_state.h"
#include "sim/hii/database.h"
#include "sim/hii/firmware_volume.h"
#include "tests/support/engine_test.h"
#include "uefi/board/bgrt_invalidate.h"
#include "uefi/board/post_screen.h"
#include "uefi/console_control.h"
#include "uefi/hii_form_browser.h"

namespace zorv::test {
namespace {

using namespace engine;

class EntryTest : public EngineTest {
 protected:
  std::vector<sim::FirmwareVolume::Section>& sections =
      sim::The<sim::FirmwareVolume>().Find(sim::FirmwareVolume::kSetupFileGuid)->sections;
  efi::FormBrowser2Protocol otherBrowser{};
  const Handle otherHandle = *InstallProtocol(otherBrowser);

  void ExpectEntryFailsAndLeavesNothing(Status expected) {
    const size_t installed = handles.installed().size();
    const size_t openEvents = events.openEvents();
    EXPECT_EQ(driver::DriverEntry(machine.imageHandle(), machine.systemTable()), expected);
    EXPECT_THAT(handles.installed(), SizeIs(installed));
    EXPECT_EQ(events.openEvents(), openEvents);
    EXPECT_EQ(LocateProtocol<efi::FormBrowser2Protocol>(), &otherBrowser);
    EXPECT_FALSE(sim::The<sim::HiiDatabase>().HoldsText(u"Submit error"));
  }
};

TEST_F(EntryTest, OneHandleCarriesTheProtocolsAndTheOtherBrowserIsGone) {
  sections.insert(sections.begin(), {efi::SectionType::kFreeformSubtypeGuid, Bytes(40, 0x5A)});
  LoadDriver();
  const std::vector<Handle> browsers = LocateHandles<efi::FormBrowser2Protocol>();
  ASSERT_THAT(browsers, SizeIs(1));
  EXPECT_THAT(handles.ProtocolsOn(browsers[0]),
              testing::UnorderedElementsAre("8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid,
                                            "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid,
                                            "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid));
  EXPECT_TRUE(sim::The<sim::HiiDatabase>().HoldsText(u"Submit error"));
}

TEST_F(EntryTest, FailsWithoutItsSetupData) {
  std::erase_if(sections, [](const auto& section) { return section.type == efi::SectionType::kFreeformSubtypeGuid; });
  ExpectEntryFailsAndLeavesNothing(Status::kNotFound);
}

TEST_F(EntryTest, FailsWithTheStatusOfTheHiiLookUpThatFailed) {
  const size_t installed = handles.installed().size();
  faults.Fail("LocateProtocol", Status::kOutOfResources);
  EXPECT_EQ(driver::DriverEntry(machine.imageHandle(), machine.systemTable()), Status::kOutOfResources);
  faults.Heal("LocateProtocol");
  EXPECT_THAT(handles.installed(), SizeIs(installed));
}

TEST_F(EntryTest, FailsWhenItCannotWatchTheConsoles) {
  faults.Fail("RegisterProtocolNotify", Status::kOutOfResources, 4);
  ExpectEntryFailsAndLeavesNothing(Status::kOutOfResources);
}

TEST_F(EntryTest, AConsoleThatCannotBeWatchedIsLeftOut) {
  faults.Fail("RegisterProtocolNotify", Status::kOutOfResources, 1, 1);
  LoadDriver();
  EXPECT_THAT(LocateHandles<efi::FormBrowser2Protocol>(), SizeIs(1));
  display.Connect();
  console.Connect();
  keyboard.Connect();
  ASSERT_OK(board::StartConsoleControl());
  EXPECT_FALSE(engine::State().postScreenReady) << "the console control protocol is never seen";
}

// The parameter is how many of the four consoles are there before the driver; it also turns their order.
class ConsoleOrderTest : public EngineTest, public testing::WithParamInterface<size_t> {};

TEST_P(ConsoleOrderTest, ThePostScreenAppearsOnceWhenTheLastConsoleArrives) {
  std::vector<std::function<void()>> arrivals = {
      [&] { display.Connect(); },
      [&] { console.Connect(); },
      [&] { keyboard.Connect(); },
      [] { ASSERT_OK(board::StartConsoleControl()); },
  };
  std::ranges::rotate(arrivals, arrivals.begin() + GetParam() % arrivals.size());
  for (size_t i = 0; i < GetParam(); ++i) arrivals[i]();
  LoadDriver();
  for (size_t i = GetParam(); i < arrivals.size(); ++i) {
    EXPECT_FALSE(engine::State().postScreenReady);
    arrivals[i]();
  }
  EXPECT_NE(engine::State().postStatus, PostStatus::kStarted);
  EXPECT_EQ(System().consoleInHandle, System().consoleOutHandle);

  static int setUps = 0;
  static constexpr HookTable kCounting{.afterPostScreenInit = {[] { ++setUps; }}};
  engine::State().hooks = &kCounting;
  ASSERT_OK(InstallProtocol(*LocateProtocol<efi::ConsoleControlProtocol>()));
  EXPECT_EQ(setUps, 0);
}

INSTANTIATE_TEST_SUITE_P(Present, ConsoleOrderTest, testing::Range<size_t>(0, 5));

TEST(HookTest, RunsItsFunctionsInOrderAndCombinesTheirResults) {
  EXPECT_TRUE((Hook<bool()>{[] { return true; }, [] { return false; }})());
  EXPECT_EQ((Hook<int(int)>{[](int n) { return n; }, [](int n) { return 2 * n; }})(4), 8);
  EXPECT_EQ(Hook<int(int)>{}(4), 0);
}

class SendFormTest : public EngineTest {
 protected:
  static Status SendForm(const std::vector<efi::HiiHandle>& forms) {
    auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
    return browser->SendForm(browser, forms.data(), forms.size(), &kTestFormSetGuid, 0, nullptr, nullptr);
  }
};

TEST_F(SendFormTest, RunsSetupOnTheGivenFormSetsAlone) {
  Publish("formset \"Bystander\" guid=7E57F0A5-0000-4000-8000-000000000002\nform 1 \"Page\"\n");
  static const efi::HiiHandle wanted = Publish("formset \"Wanted\"\nform 1 \"Page\"\n").handle();
  machine.ConnectConsoles();
  LoadDriver();
  post::Post().runGraphicalSetup = [] {
    const ScopedValue active{engine::State().graphicalSetupActive, true};
    engine::State().enterSetupRequested = true;
    EXPECT_OK(OpenFormSets());
    EXPECT_TRUE(Page(u"Wanted")->root && !Page(u"Wanted")->dynamic);
    EXPECT_FALSE(Page(u"Bystander"));
    EXPECT_EQ(SendForm({wanted}), Status::kUnsupported);
    ExitEngine();
    return Status::kAborted;
  };
  EXPECT_EQ(SendForm({}), Status::kInvalidParameter);
  EXPECT_EQ(SendForm({engine::State().hiiHandle}), Status::kNotFound);
  EXPECT_EQ(SendForm({engine::State().hiiHandle, wanted}), Status::kAborted);
  EXPECT_THAT(boxes, ElementsAre(u"SendForm Unsupported: SendForm Not suppored Nestedly or from Valid Setup Context!"));
  EXPECT_FALSE(engine::State().enterSetupRequested);
  Open();
  EXPECT_TRUE(Page(u"Bystander"));
}

}  // namespace
}  // namespace zorv::test
