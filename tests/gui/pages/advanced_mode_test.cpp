/*
 * Drives the advanced mode through keyboard and mouse and checks what it shows, stores and logs.
 * The save tests preset bytes of "Setup", edit a question on its tab, and compare the variables
 * and the order of their writes afterwards. InOneBoot encloses a session that ends in a reset, so
 * that a later one starts from what was stored. The last test walks the pages recursively at two
 * screen heights and looks for texts that are clipped or overlap.
 */
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "gui/framework/input/focus_group.h"
#include "tests/support/gui/setup_test.h"

namespace zorv::test {
namespace {

using AdvancedModeTest = SetupTest;

// Offsets in "Setup".
constexpr size_t kFastBoot = 4;
constexpr size_t kStartMode = 448;

TEST_F(AdvancedModeTest, TabsRememberTheirSubPageAndEscapeLeadsOut) {
  EnterSetup();
  EXPECT_EQ(CurrentTab(), u"Main");
  Screenshot("main");

  Open(u"Security");
  // Right after a page opens, the focus is on its path, and Down moves it to the first row.
  EXPECT_EQ(FocusedRow(), u"Main\\Security");
  Press(Key::kDown);
  EXPECT_THAT(ScreenText(), HasText(u"Asked for when you enter setup."));
  Screenshot("security");

  Press(Key::kRight);
  Settle();
  EXPECT_EQ(CurrentTab(), u"Overclocking");
  EXPECT_THAT(ScreenText(), Not(HasText(u"Administrator Password")));
  Screenshot("overclocking");
  Press(Key::kLeft);
  Settle();
  // Coming back to the tab restores both the sub-page and the row that had the focus.
  EXPECT_EQ(FocusedRow(), u"Administrator Password");
  // The tab changes draw only parts of the screen, and the result must equal drawing it all.
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  Press(Key::kEscape);
  EXPECT_EQ(FocusedRow(), u"Security");
  Press(Key::kEscape);
  EXPECT_THAT(ScreenText(), HasText(u"Quit without saving?"));
  Screenshot("quit");
  // In the question Escape means no, so the page comes back with its focus.
  Press(Key::kEscape);
  EXPECT_EQ(FocusedRow(), u"Security");
}

TEST_F(AdvancedModeTest, ASavedChangeIsListedStoredAndLoggedForTheNextBoot) {
  // The log entry carries the time, so the clock has to stand still for an exact comparison.
  rtc.Freeze({.year = 2026, .month = 3, .day = 15, .hour = 8, .minute = 30, .second = 12});
  PresetSetupByte(kStartMode, 0);
  // Copied after the preset, so that the two differ only in the byte the test changes.
  Bytes expected = variables.ValueOf(u"Setup");
  expected[kFastBoot] = 1;

  InOneBoot([&] {
    EnterSetup();
    OpenTab(u"Boot");
    Open(u"Fast Boot");
    Screenshot("drop_down");
    ChooseInList(u"Enabled");
    Press(Key::kF10);
    EXPECT_THAT(VisibleTexts(), Contains(u"Fast Boot [Disabled]->[Enabled]"));
    // F10 only lists the changes. Nothing is written until Enter confirms them.
    EXPECT_THAT(variables.writes(), IsEmpty());
    Screenshot("save");
    Press(Key::kEnter);
    EXPECT_EQ(processor.resetType(), efi::ResetType::kCold);
  });
  EXPECT_EQ(variables.ValueOf(u"Setup"), expected);
  const Bytes log = ByteWriter{}.Utf16z(u"[2026/03/15 08:30:12]").Utf16z(u"Fast Boot [Disabled]->[Enabled]").Take();
  EXPECT_EQ(variables.ValueOf(u"BiosEventLog"), log);
  EXPECT_EQ(variables.Find(u"BiosEventLog")->attributes, efi::kVariableNvBsRt);

  InOneBoot([&] {
    // The reset must keep the bits already in the port: 0x08 with 0x06 added gives the 0x0E
    // expected below.
    chipset.ports[0xCF9] = 0x08;
    EnterSetup();
    mouse.Click(u"Last Modified");
    EXPECT_THAT(ScreenText(), HasText(u"[2026/03/15 08:30:12]\nFast Boot [Disabled]->[Enabled]"));
    Press(Key::kEscape, Key::kF10);
    EXPECT_THAT(ScreenText(), HasText(u"You have not made any changes to the BIOS settings."));
    Press(Key::kEnter);
    EXPECT_EQ(processor.state(), State::kReset);
    EXPECT_EQ(chipset.ports.writes().back(), (sim::RegisterSpace::Access{0xCF9, 0x0E}));
  });
  // A save without changes resets the machine but leaves the log of the last real change alone.
  EXPECT_EQ(variables.ValueOf(u"BiosEventLog"), log);
}

// A module that waits for the end of the save finds what goes with the settings already stored.
TEST_F(AdvancedModeTest, BothSavesThatEndSetupStoreTheirCompanionsBeforeTheSettings) {
  PresetSetupByte(kStartMode, 0);
  // Gives the names in the order of their first write, each once, cut to count. If there are
  // fewer, the list stays short and is not filled up with empty names.
  const auto firstWrites = [this](size_t count) {
    std::vector<Text> names;
    for (const Text& name : variables.writes()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    names.resize(std::min(names.size(), count));
    return names;
  };
  InOneBoot([&] {
    EnterSetup();
    OpenTab(u"Boot");
    Choose(u"Fast Boot", u"Enabled");
    Press(Key::kF10, Key::kEnter);
    EXPECT_THAT(firstWrites(4), ElementsAre(u"BiosEventLog", u"MyFav", u"FPLayoutOrder", u"Setup"));
  });
  // Otherwise the second list would begin with the writes of the first boot.
  variables.ForgetWrites();
  InOneBoot([&] {
    EnterSetup();
    OpenTab(u"Boot");
    Choose(u"Fast Boot", u"Disabled");
    OpenTab(u"Exit");
    Open(u"Save Changes & Exit");
    Press(Key::kEnter);
    EXPECT_THAT(firstWrites(2), ElementsAre(u"FPLayoutOrder", u"Setup"));
  });
}

TEST_F(AdvancedModeTest, ARefusedOrFailedSaveKeepsTheEditsAndLogsNothing) {
  EnterSetup();
  OpenTab(u"Overclocking");
  Choose(u"CPU Ratio Control", u"Manual");
  Enter(u"CPU Core Ratio", u"50");
  Press(Key::kF10, Key::kEnter);
  EXPECT_THAT(ScreenText(), AllOf(HasText(u"Submit error"), HasText(u"needs a manual or offset")));
  Press(Key::kF10, Key::kEnter);
  EXPECT_THAT(variables.writes(), IsEmpty());
  EXPECT_EQ(FocusedRow(), u"CPU Core Ratio | 50");

  Enter(u"CPU Core Ratio", u"40");
  // The fault is set only after the edit, so that it hits the save.
  faults.Fail("SetVariable", Status::kWriteProtected);
  Press(Key::kF10, Key::kEnter);
  EXPECT_THAT(ScreenText(), HasText(u"could not be saved"));
  Press(Key::kEnter);
  EXPECT_EQ(FocusedRow(), u"CPU Core Ratio | 40");
  // The log must not report a change that was never stored.
  EXPECT_EQ(variables.Find(u"BiosEventLog"), nullptr);
}

TEST_F(AdvancedModeTest, DiscardingAndDefaultsShowTheirValuesAndLeavingUnsavedWritesNoSetting) {
  PresetSetupByte(kFastBoot, 1);
  EnterSetup();
  OpenTab(u"Boot");
  Press(Key::kF5, Key::kEnter);
  EXPECT_EQ(RowText(u"Fast Boot"), u"Fast Boot | Disabled");
  Press(Key::kF2, Key::kEnter);
  // Discarding returns to the stored value, which the preset made 1, and not to the default.
  EXPECT_EQ(RowText(u"Fast Boot"), u"Fast Boot | Enabled");
  Choose(u"Fast Boot", u"Disabled");
  Press(Key::kEscape, Key::kEnter);
  EXPECT_NE(processor.state(), State::kReset);
  // Other variables may be written on leaving, so only this name is ruled out.
  EXPECT_THAT(variables.writes(), Not(Contains(u"Setup")));
}

// Down visits every row, Enter opens every reference, and Escape comes back from each.
class EveryPageTest : public SetupTest, public testing::WithParamInterface<sim::Display::Mode> {
 protected:
  void Walk(const Text& path) {
    EXPECT_THAT(ClippedTexts(), IsEmpty());
    EXPECT_THAT(OverlappingTexts(), IsEmpty());
    Screenshot(std::to_string(GetParam().height) + "_" + std::to_string(++pages));
    // The exchange hands back the view of the round before and remembers the present one. The loop
    // ends when Down no longer moves the focus, which is the end of the page.
    for (const gui::CView* last = nullptr; std::exchange(last, Focused()) != Focused(); Press(Key::kDown)) {
      Settle(60ms);
      const Text row = FocusedRow();
      ASSERT_NE(row, u"") << "the focus is out of sight on " << ToUtf8(path);
      if (!LeadsToAPage(row)) continue;
      Press(Key::kEnter);
      ASSERT_EQ(FocusedRow(), path + u"\\" + row);
      Walk(path + u"\\" + row);
      Press(Key::kEscape);
      ASSERT_EQ(FocusedRow(), row);
      // Coming back may put another view object in focus for the same row. With the old pointer
      // kept, a reference in the last row would look new after Down and be entered again without
      // end.
      last = Focused();
    }
  }

  static const gui::CView* Focused() { return gui::GetFocusGroup().active(); }
  static bool LeadsToAPage(const Text& prompt) {
    // A reference counts only if its condition value is zero. The whole row is compared, so a row
    // that shows a value after its prompt does not match.
    const auto& controls = engine::Database().pages[engine::State().currentPage]->controls;
    return std::any_of(controls.begin(), controls.end(), [&](const engine::ControlPtr& control) {
      return control->destination && !engine::GetConditionCompareValue(*control) &&
             engine::HiiText(control->handle, control->prompt) == prompt;
    });
  }

  // Numbers the screenshots, and shows at the end that the walk did get into sub-pages.
  int pages = 0;
};

TEST_P(EveryPageTest, IsReachedByKeyboardAndFitsItsTexts) {
  // The wanted mode is neither first nor last, so picking by position would fail. At 600 lines,
  // 1024 by 700 must also lose to it.
  display.SetModes({{800, 600}, GetParam(), {1024, 700}});
  EnterSetup();
  EXPECT_EQ(display.mode(), GetParam());
  for (const TextView tab : {u"Main", u"Overclocking", u"Advanced", u"Monitor", u"Boot", u"Tool", u"Exit"}) {
    OpenTab(tab);
    Walk(Text{tab});
  }
  EXPECT_GT(pages, 15);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryPageTest,
                         testing::Values(sim::Display::Mode{1024, 768}, sim::Display::Mode{1024, 600}),
                         [](const auto& mode) { return std::to_string(mode.param.height) + "Lines"; });

}  // namespace
}  // namespace zorv::test
