// What surrounds the forms in Advanced Mode: the monitor panel, the shortcut bar and the clock.
#include "base/protocols.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/widgets/boxed_label_widget.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/board/board_data.h"
#include "uefi/board/hardware_monitor.h"

namespace zorv::test {
namespace {

constexpr gui::Color kWarningRed = 0xFFFF5555;
constexpr Duration kPanelCycle = 2400ms;

int32_t coreMillivolts = 0;

class FrameTest : public SetupTest {
 protected:
  void EnterSetupWithCoreAt(int32_t millivolts) {
    coreMillivolts = millivolts;
    beforeDriverEntry = [] {
      LocateProtocol<efi::BoardDataProtocol>()->ratio = 36250;
      LocateProtocol<efi::HardwareMonitorProtocol>()->GetVoltage = [](efi::SensorId sensor) EFIAPI {
        return sensor == efi::SensorId::kCoreVoltage ? coreMillivolts : 5000;
      };
    };
    EnterSetup();
  }

  static bool IsRed(TextView text) { return CountPixels(AreaOfText(text), kWarningRed) > 0; }
};

TEST_F(FrameTest, PanelFollowsTheSensorsAndWarnsInRed) {
  EnterSetupWithCoreAt(1630);
  EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({u"3600 MHz", u"100.0 MHz", u"36.25x", u"2400 MHz", u"16384 MB"}));
  EXPECT_FALSE(IsRed(u"1.630 V"));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_THAT(OverlappingTexts(), IsEmpty());

  coreMillivolts = 1631;
  Settle(2 * kPanelCycle);
  EXPECT_TRUE(IsRed(u"1.631 V"));
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(FrameTest, PanelDrawsALineBetweenGroupsAndNoneUnderItsTitle) {
  constexpr gui::Color kDivider = 0xFF324151;
  // The last match, as memory's "Voltage" reading comes before the group of that name.
  const auto panelText = [](TextView text) {
    std::optional<gui::Rect> found;
    for (const ShownText& shown : ShownTexts()) {
      if (shown.text == text && shown.area.left >= 844) found = shown.area;
    }
    EXPECT_TRUE(found.has_value()) << ToUtf8(text) << " is not in the panel";
    return found.value_or(gui::Rect{});
  };
  EnterSetup();
  const auto linesBetween = [&](TextView upper, TextView lower) {
    return CountPixels({844, panelText(upper).bottom, 1024, panelText(lower).top}, kDivider);
  };
  EXPECT_EQ(linesBetween(u"Hardware Monitor", u"CPU"), 0);
  EXPECT_GT(linesBetween(u"Core Voltage", u"Memory"), 0);
  EXPECT_GT(linesBetween(u"Capacity", u"Voltage"), 0);
}

TEST_F(FrameTest, PanelRestsBehindADialog) {
  EnterSetupWithCoreAt(1200);
  Press(Key::kF1);
  coreMillivolts = 1300;
  Settle(2 * kPanelCycle);
  Press(Key::kEscape);
  EXPECT_THAT(ScreenText(), HasText(u"1.200 V"));
}

TEST_F(FrameTest, TheFaqCardShowsUnderThePointerAndAfterAPressUntilTheFocusLeaves) {
  const auto shown = [] { return FindShownText(u"Search for more answers in the FAQ page.").has_value(); };
  EnterSetupAsStored();
  mouse.MoveTo(u"Search on FAQ");
  EXPECT_TRUE(shown());
  mouse.MoveTo({500, 20});
  EXPECT_FALSE(shown());
  for (const Key& key : {Key::kTab, Key::kF7}) {
    PressButton(u"Search on FAQ");
    EXPECT_TRUE(shown());
    Press(key);
    EXPECT_FALSE(shown());
  }
  Press(Key::kF7);
  EXPECT_FALSE(shown());
}

TEST_F(FrameTest, ShortcutsExplainThemselvesUnderThePointer) {
  EnterSetup();
  Screenshot("frame");
  const Spot button{u"Hot Keys"};
  mouse.MoveTo(button);
  EXPECT_THAT(ScreenText(), HasText(u"Display the hot keys list."));
  EXPECT_EQ(gui::GetMainWindow().hintBox().view().absY(), button.y + 32);
  Screenshot("tooltip");
  mouse.MoveTo(u"English");
  EXPECT_THAT(ScreenText(), HasText(u"Select your preferred language"));
  mouse.MoveTo({600, 20});
  EXPECT_THAT(ScreenText(), Not(HasText(u"Select your preferred language")));
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  mouse.Click(button);
  EXPECT_THAT(ScreenText(), HasText(u"General Help"));
}

TEST_F(FrameTest, ChosenLanguageIsStoredAtOnceAndTheReadingsStay) {
  const auto storedLanguage = [] {
    return std::string{AsciiFromBytes(*GetVariableAlloc({u"PlatformLang", efi::kGlobalVariableGuid}))};
  };
  EnterSetupWithCoreAt(1200);
  const gui::Rect button = AreaOfText(u"English");
  mouse.Click(button);
  EXPECT_GT(AreaOfText(u"Deutsch").top, button.bottom);
  Screenshot("languages");
  Press(Key::kDown, Key::kEscape);
  EXPECT_THAT(ScreenText(), Not(HasText(u"Deutsch")));
  mouse.Click(button);
  mouse.Click({700, 500});
  EXPECT_THAT(ScreenText(), Not(HasText(u"Deutsch")));
  EXPECT_EQ(storedLanguage(), "en-US");

  mouse.Click(button);
  ChooseInList(u"Deutsch");
  EXPECT_EQ(storedLanguage(), "de-DE");
  EXPECT_LT(AreaOfText(u"Deutsch").top, button.bottom);
  EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({u"36.25x", u"1.200 V"}));
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  mouse.Click(button);
  Press(Key::kDown, Key::kEnter);
  EXPECT_EQ(storedLanguage(), "es-ES");
}

TEST_F(FrameTest, EverythingFitsOnALowScreen) {
  display.SetModes({{1024, 600}});
  EnterSetup();
  const auto expectTidy = [this](const char* name) {
    Settle();
    Screenshot(name);
    EXPECT_THAT(ClippedTexts(), IsEmpty()) << name;
    EXPECT_THAT(OverlappingTexts(), IsEmpty()) << name;
  };
  OpenTab(u"Overclocking");
  Open(u"DRAM Timing Control");
  expectTidy("low_timings");
  EXPECT_EQ(RowText(u"RAS to CAS Delay"), u"RAS to CAS Delay |    17 |    17 | Auto");
  mouse.Click(u"08:30");
  expectTidy("low_date_time");
}

class DateTimePageTest : public SetupTest {
 protected:
  void OpenPageAt(const efi::Time& time) {
    EnterSetup();
    rtc.Set(time);
    mouse.Click({120, 58});
    ASSERT_THAT(ScreenText(), HasText(u"System Date & Time setting"));
  }

  // Month, day, year, hour, minute and second.
  static Text Fields() {
    Text fields;
    for (const Text& text : VisibleTexts()) {
      if (!text.empty() && IsDigit(text[0])) fields += (fields.empty() ? u"" : u" ") + text;
    }
    return fields;
  }

  void Commit(TextView digits) {
    Type(digits);
    Press(Key::kEnter);
  }
};

TEST_F(DateTimePageTest, DateStaysPossibleAndSaveSetsTheClockOnce) {
  OpenPageAt({.year = 2024, .month = 3, .day = 31, .hour = 9, .minute = 41, .second = 7});
  Screenshot("date_time");
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  Commit(u"2");
  EXPECT_EQ(Fields(), u"2 29 2024 9 41 7");
  Press(Key::kRight);
  Commit(u"30");
  EXPECT_THAT(ScreenText(), HasText(u"Invalid Input Range"));
  Press(Key::kEnter);
  EXPECT_EQ(FocusedText(), u"29");
  Press(Key::kRight);
  Commit(u"2100");
  EXPECT_EQ(Fields(), u"2 28 2097 9 41 7");

  // A number that is still being typed counts too.
  Press(Key::kRight);
  Type(u"23");
  Settle(3s);
  mouse.Click(u"Save");
  EXPECT_EQ(faults.calls("SetTime"), 1u);
  Settle();
  EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({u"02/28/2097", u"23:41", u"Thursday"}));
  EXPECT_EQ(rtc.Now().second, 7);
}

TEST_F(DateTimePageTest, FollowsTheClockUntilTypingAndCancelWritesNothing) {
  OpenPageAt({.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58});
  Settle(3100ms);
  EXPECT_THAT(Fields(), HasText(u"1 1 2024 0 0 "));
  Commit(u"6");
  const Text typed = Fields();
  Settle(3s);
  EXPECT_EQ(Fields(), typed);

  PressButton(u"Cancel");
  EXPECT_EQ(faults.calls("SetTime"), 0u);
  EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({u"01/01/2024", u"00:00", u"Monday"}));
  // The clock has the focus again.
  Press(Key::kEnter);
  EXPECT_THAT(Fields(), HasText(u"1 1 2024 0 0 "));
}

TEST_F(DateTimePageTest, RefusedTimeIsReportedAndTheEntriesStay) {
  OpenPageAt({.year = 2024, .month = 3, .day = 1, .hour = 9, .minute = 41, .second = 7});
  Commit(u"5");
  faults.Fail("SetTime", Status::kDeviceError);
  PressButton(u"Save");
  EXPECT_THAT(ScreenText(), HasText(u"The clock did not accept this date and time."));
  Press(Key::kEnter);
  EXPECT_EQ(Fields(), u"5 1 2024 9 41 7");
}

}  // namespace
}  // namespace zorv::test
