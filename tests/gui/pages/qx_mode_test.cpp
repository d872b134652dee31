// QxMode: what it shows, its tuning and memory profiles, and the ways in and out.
#include <set>

#include "artwork/controls.h"
#include "base/protocols.h"
#include "gui/controls/display/animated_image.h"
#include "gui/framework/screen/main_window.h"
#include "tests/support/gui/boot_options_test.h"
#include "uefi/board/hardware_monitor.h"
#include "uefi/board/memory_profile.h"

namespace zorv::test {
namespace {

using testing::IsSupersetOf;

constexpr TextView kTitle = u"Setup Utility - QxMode";
constexpr size_t kProfileByte = 449;
const Spot kPreviousArrow{794, 280}, kNextArrow{949, 280}, kGauge{944, 215};

class QxModeTest : public BootOptionsTest {
 protected:
  static Text Profile() {
    for (const TextView name : {u"Power Saving", u"Normal", u"ZORV Optimal", u"Customized"}) {
      if (FindShownText(name)) return Text{name};
    }
    return {};
  }

  std::vector<Text> ProfilesAfterClicks(Spot spot, int clicks) {
    std::vector<Text> seen;
    while (clicks-- > 0) {
      mouse.Click(spot);
      seen.push_back(Profile());
    }
    return seen;
  }

  // The frames that the fan beside this text goes through.
  std::set<uint16_t> FanFrames(TextView speed) {
    const gui::CView* view = gui::GetMainWindow().view().HitTest({70, AreaOfText(speed).top}, true);
    const auto& fan = static_cast<const gui::CAnimatedImage&>(*view->delegate());
    std::set<uint16_t> frames;
    for (int i = 0; i < 30; ++i, Settle(15ms)) frames.insert(fan.shownImage());
    return frames;
  }

  Bytes Overclocking() { return variables.ValueOf(u"VARSTORE_OCMR_SETTINGS_NAME"); }
};

TEST_F(QxModeTest, ANewBoardOpensInItAndF7AndTheButtonsSwitchModes) {
  EnterSetupAsStored();
  EXPECT_THAT(VisibleTexts(), IsSupersetOf<TextView>({kTitle, u"KESTA K220M-V    BIOS Ver. 4801", u"Speed: 3600 MHz",
                                                      u"M.2: N/A", u"Normal", u"Alpha"}));
  Press(Key::kF1, Key::kF2, Key::kEscape);
  EXPECT_THAT(VisibleTexts(), Contains(kTitle));

  Press(Key::kF7);
  EXPECT_EQ(CurrentTab(), u"Main");
  Press(Key::kF8);
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"Boot Menu")));
  Settle();
  display.TakeDrawnAreas();
  Settle(100ms);
  EXPECT_THAT(display.TakeDrawnAreas(), IsEmpty());

  mouse.Click(u"QxMode(F7)");
  Press(Key::kF10, Key::kF7, Key::kEscape);
  EXPECT_THAT(VisibleTexts(), Contains(kTitle));
  mouse.Click(u"Advanced Mode(F7)");
  EXPECT_EQ(CurrentTab(), u"Main");
  EXPECT_THAT(variables.writes(), IsEmpty());
}

TEST_F(QxModeTest, TheNextProfileIsSavedWithItsSettings) {
  EnterSetupAsStored();
  PressButton(u"Normal");
  Settle();
  Screenshot("qx_optimal");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"Setup")[kProfileByte], 2);
  EXPECT_EQ(Overclocking()[8], 1);
  EXPECT_EQ(Overclocking()[13], 0);
}

TEST_F(QxModeTest, TheArrowsGoRoundThePresetsThatTheProcessorHas) {
  PresetSetupByte(kProfileByte, 200);
  EnterSetupAsStored();
  EXPECT_EQ(Profile(), u"Customized");
  EXPECT_THAT(ProfilesAfterClicks(kNextArrow, 4),
              ElementsAre(u"Power Saving", u"Normal", u"ZORV Optimal", u"Power Saving"));
  EXPECT_THAT(ProfilesAfterClicks(kPreviousArrow, 2), ElementsAre(u"ZORV Optimal", u"Normal"));

  chipset.cpuid[0x80000001].eax = 0x800F82;
  EXPECT_THAT(ProfilesAfterClicks(kPreviousArrow, 1), ElementsAre(u"ZORV Optimal"));
  EXPECT_THAT(ProfilesAfterClicks(kGauge, 1), ElementsAre(u"Normal"));
}

TEST_F(QxModeTest, TheProfileFollowsWhatHappensInAdvancedMode) {
  EnterSetupAsStored();
  mouse.Click(kNextArrow);
  Press(Key::kF7, Key::kF2, Key::kEnter, Key::kF7);
  EXPECT_EQ(Profile(), u"Normal");

  Press(Key::kF7);
  OpenTab(u"Overclocking");
  Open(u"Power Saving Mode");
  Press(Key::kF7);
  EXPECT_EQ(Profile(), u"Customized");
  mouse.Click(u"Default(F5)");
  Press(Key::kEnter);
  EXPECT_EQ(Profile(), u"Normal");
}

TEST_F(QxModeTest, ASettingChangedBeforeItIsFirstShownMakesTheProfileCustomized) {
  EnterSetup();
  OpenTab(u"Overclocking");
  Open(u"Power Saving Mode");
  Press(Key::kF7);
  EXPECT_EQ(Profile(), u"Customized");
}

TEST_F(QxModeTest, AMemoryProfileIsASettingLikeAnyOther) {
  EnterSetupAsStored();
  PressButton(u"Disabled");
  Screenshot("qx_memory_profiles");
  ChooseInList(u"Profile#1");
  EXPECT_THAT(VisibleTexts(), Contains(u"DDR4-3200 16-18-18-38"));
  Press(Key::kF5, Key::kEnter);
  EXPECT_THAT(ScreenText(), Not(HasText(u"Profile#1")));

  PressButton(u"Disabled");
  ChooseInList(u"Profile#2");
  Press(Key::kF7, Key::kF7);
  EXPECT_THAT(VisibleTexts(), IsSupersetOf({u"Profile#2", u"DDR4-2933 16-17-17-36"}));
  Press(Key::kF10);
  EXPECT_THAT(VisibleTexts(), Contains(u"Memory Profile [Disabled]->[Profile#2]"));
}

TEST_F(QxModeTest, AMemoryProfileThatDoesNotExistCountsAsDisabled) {
  beforeDriverEntry = [] {
    auto& protocol = *LocateProtocol<efi::MemoryProfileProtocol>();
    protocol.GetProfiles = []() EFIAPI { return efi::MemoryProfileProtocol::kSecondProfile; };
    protocol.GetSelection = [](uint8_t* index) EFIAPI { return *index = 7, Status::kSuccess; };
  };
  EnterSetupAsStored();
  PressButton(u"Disabled");
  EXPECT_THAT(ScreenText(), AllOf(HasText(u"Profile#2"), Not(HasText(u"Profile#1"))));
}

TEST_F(QxModeTest, ReadingsArriveOneByOneAndTheFansTurnByTheirSpeed) {
  static int32_t cpuFan = 1000, chassisFan = 0, temperature = 410, voltageReadings = 0;
  beforeDriverEntry = [] {
    *LocateProtocol<efi::HardwareMonitorProtocol>() = {
        [](efi::SensorId id) EFIAPI { return ToUnderlying(id) == 2401 ? temperature : 300; },
        [](efi::SensorId) EFIAPI { return ++voltageReadings, 1250; },
        [](efi::SensorId id) EFIAPI { return ToUnderlying(id) == 2405 ? cpuFan : chassisFan; }};
  };
  EnterSetupAsStored();
  EXPECT_THAT(VisibleTexts(), IsSupersetOf({u"41°C", u"30°C", u"1.250 V"}));
  EXPECT_THAT(FanFrames(u"1000 RPM"), SizeIs(art::kFastFanFrameCount));
  EXPECT_THAT(FanFrames(u"N/A"), ElementsAre(art::kFanStopped));

  temperature = 900;
  chassisFan = 999;
  const gui::Color beforeSample = ScreenPixel(496, 150);
  voltageReadings = 0;
  Settle(6s);
  EXPECT_EQ(voltageReadings, 3) << "two steps a second, of which every fourth reads the voltage";
  EXPECT_THAT(VisibleTexts(), Contains(u"90°C"));
  EXPECT_NE(ScreenPixel(496, 150), beforeSample);
  EXPECT_THAT(FanFrames(u"999 RPM"), SizeIs(art::kSlowFanFrameCount));
}

TEST_F(QxModeTest, TheClockPageAndTheLanguageListLeadBackToIt) {
  EnterSetupAsStored();
  for (int control = 0; control < 2; ++control, Press(Key::kTab)) {
    const Text opener = FocusedText();
    Press(Key::kEnter);
    EXPECT_THAT(VisibleTexts(), Contains(control == 0 ? u"Cancel" : u"Deutsch"));
    Press(Key::kEscape);
    EXPECT_THAT(VisibleTexts(), Contains(kTitle));
    EXPECT_EQ(FocusedText(), opener);
  }
}

TEST_F(QxModeTest, InRaidModeNoDrivesAreListed) {
  PresetSetupByte(249, 1);
  EnterSetupAsStored();
  EXPECT_THAT(ScreenText(), AllOf(HasText(u"SATA Information"), Not(HasText(u"SATA6G"))));
}

class QxModeScreenTest : public QxModeTest, public testing::WithParamInterface<sim::Display::Mode> {};

TEST_P(QxModeScreenTest, TextsFitAndTheKeyboardReachesEverything) {
  AddOption(2, u"UEFI: Stick With A Rather Long Name 1.00, Partition 1");
  display.SetModes({GetParam()});
  EnterSetupAsStored();
  Screenshot("qx_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_THAT(OverlappingTexts(), IsEmpty());

  const Text first = FocusedText();
  std::vector<Text> reached;
  for (Press(Key::kDown); FocusedText() != first && reached.size() < 20; Press(Key::kDown)) {
    reached.push_back(FocusedText());
  }
  EXPECT_THAT(reached, ElementsAre(u"English", u"Disabled", u"WFan Control", u"Normal", u"Switch all", u"Alpha",
                                   HasText(u"Stick"), u"Gamma", u"Boot Menu(F8)", u"Default(F5)", u"Save & Exit(F10)",
                                   u"Advanced Mode(F7)", u"Search on FAQ"));
}

INSTANTIATE_TEST_SUITE_P(Screens, QxModeScreenTest,
                         testing::Values(sim::Display::Mode{1024, 768}, sim::Display::Mode{1024, 600},
                                         sim::Display::Mode{800, 600}),
                         [](const auto& mode) {
                           return std::to_string(mode.param.width) + "By" + std::to_string(mode.param.height);
                         });

}  // namespace
}  // namespace zorv::test
