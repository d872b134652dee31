// W-Fan on the reference board: the page, the settings it stores, the chip it programs and the fans that follow.
#include "base/protocols.h"
#include "board/drivers/setup/factory_settings.h"
#include "engine/board_variables.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/widgets/boxed_label_widget.h"
#include "gui/pages/fan/fan_curve_chart.h"
#include "gui/pages/info/board_info.h"
#include "post/services/setup_services.h"
#include "tests/support/gui/setup_test.h"
#include "themes/palette.h"
#include "uefi/board/fan_chip_register.h"
#include "uefi/board/hardware_monitor.h"

namespace zorv::test {
namespace {

using efi::FanId;
using efi::FanProfile;
using efi::FanType;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::Not;

// Every write to the chip, as 0xBBIIVV: bank, index and value.
std::vector<uint32_t> chipWrites;
// The chip's own write function, kept when the fixture puts the recorder in its place. The
// recorder needs it to pass the writes on.
decltype(efi::FanChipRegisterProtocol::Write) writeToChip;

// The protocol holds a plain function pointer, so the recorder is a free function and its list a
// global. For example, bank 2, index 0x21 and value 0 become 0x22100.
Status EFIAPI RecordChipWrite(uint8_t bank, uint8_t index, uint8_t value) {
  chipWrites.push_back(static_cast<uint32_t>(bank << 16 | index << 8 | value));
  return writeToChip(bank, index, value);
}

// Searches a view and then its children, depth first, and returns the first widget of the type, or
// null if there is none.
template <class Widget>
Widget* FindWidget(const gui::CView& view) {
  if (auto* widget = gui::DelegateAs<Widget>(&view)) return widget;
  for (const gui::CView& child : view.children()) {
    if (auto* widget = FindWidget<Widget>(child)) return widget;
  }
  return nullptr;
}

class FanTest : public SetupTest {
 protected:
  // The factory settings come first, because Preset changes variables that already exist. The
  // recorder can go in only when the chip's protocol is there, just before the driver starts.
  FanTest() {
    EXPECT_OK(board::StoreFactorySettings());
    beforeDriverEntry = [] { writeToChip = std::exchange(Chip().Write, RecordChipWrite); };
  }

  // Changes some bytes of a stored variable and keeps its length, vendor and attributes. The bytes
  // must fit: only the first offset is checked.
  void Preset(const char16_t* name, size_t offset, std::vector<uint8_t> bytes) {
    sim::VariableStore::Variable variable = *variables.Find(name);
    std::copy(bytes.begin(), bytes.end(), &variable.value.at(offset));
    variables.Put({name, variable.vendor}, variable.value, variable.attributes);
  }

  void OpenFanPage() {
    EnterSetup();
    Press(Key::kF6);
  }

  static efi::FanChipRegisterProtocol& Chip() { return *LocateProtocol<efi::FanChipRegisterProtocol>(); }
  static const efi::FanProfileProtocol& Published() { return *LocateProtocol<efi::FanProfileProtocol>(); }
  static gui::CFanCurveChart& Chart() { return *FindWidget<gui::CFanCurveChart>(gui::GetMainWindow().view()); }

  // Reads registers in a row: each value read is added at the end of a pass, and the number of
  // values so far gives the next index. From 0x60, six values cover 0x60 to 0x65.
  static std::vector<int> Registers(uint8_t bank, uint8_t first, size_t count) {
    std::vector<int> values;
    for (uint8_t value = 0; values.size() < count; values.push_back(value))
      EXPECT_OK(Chip().Read(bank, static_cast<uint8_t>(first + values.size()), &value));
    return values;
  }

  // Reads setup's edited copy, not the stored variable, so a change is seen here before it is
  // saved. The CPU fan's settings begin at byte 0 and the chassis fan's at byte 18.
  static std::vector<int> Edited(size_t first, size_t count) {
    const ByteSpan bytes = post::FindEditVariable(engine::kFanVariable).subspan(first, count);
    return {bytes.begin(), bytes.end()};
  }

  static std::vector<uint32_t> Percents() {
    std::vector<uint32_t> percents;
    for (const uint32_t duty : Chart().points().duties) percents.push_back(gui::DutyToPercent(duty));
    return percents;
  }

  static Spot PointSpot(size_t point) {
    return {Chart().view().absX() + Chart().PositionOf(point).x, Chart().view().absY() + Chart().PositionOf(point).y};
  }
  // The plot is 495 units wide for 100 degrees and 246 high for 100 percent. Before scaling, 10
  // degrees are 49 pixels to the right and 60 percent are 147 pixels up, hence the minus sign.
  static Spot Moved(size_t point, int degrees, int percent) {
    return PointSpot(point).Offset(degrees * gui::ScaleX(495) / 100, -percent * gui::ScaleY(246) / 100);
  }
  void DragPoint(size_t point, int degrees, int percent) {
    mouse.Drag(PointSpot(point), Moved(point, degrees, percent));
  }

  static bool Enabled(TextView label) {
    const gui::CView* view = FindShownText(label).value().view;
    return gui::ControlOf(view->enclosingWidgetView())->operable();
  }
  // An empty text stands for a hidden box, even if the box still holds its last hint.
  static Text Tooltip() {
    const gui::CBoxedLabelWidget& box = gui::GetMainWindow().hintBox();
    return box.view().visible() ? box.label().text() : Text{};
  }
  static int64_t ChassisSpeed() { return gui::GetBoardValue(gui::BoardChannel::kSecondFan); }
};

TEST_F(FanTest, AProfileIsStoredAndProgrammedAtOnce) {
  Preset(u"WFanConfig", 27, {40, 70, 75, 75, 75, 100});
  Preset(u"WFan", 19, {1});
  OpenFanPage();
  EXPECT_EQ(FocusedText(), u"Standard");
  EXPECT_THAT(VisibleTexts(), AllOf(Not(Contains(u"PWM")), Not(Contains(u"Fan off"))));
  EXPECT_THAT(chipWrites, IsEmpty());
  Screenshot("fan_standard");

  // The CPU fan is run as DC: three points, 10 degrees cooler than the preset's 30, 50 and 70.
  Press(Key::kRight, Key::kRight, Key::kEnter);
  // The first byte is the type, 3 for DC and 2 for PWM, and the second the profile: 0 Standard, 1
  // Silent, 2 Turbo, 3 Manual.
  EXPECT_THAT(Edited(0, 2), ElementsAre(3, 2));
  EXPECT_THAT(Registers(0, 0x60, 6), ElementsAre(0x80, 20, 60, 51, 30, 0));
  EXPECT_THAT(Registers(2, 0x10, 2), ElementsAre(40, 0x80 | 20));

  mouse.Click(u"CHA1 FAN");
  EXPECT_EQ(FocusedText(), u"Silent");
  // Not yet programmed, the fan runs by the stored profile: at duty 100 below 50 degrees.
  EXPECT_THAT(ChassisSpeed(), AllOf(Ge(550), Le(590)));
  chipWrites.clear();
  mouse.Click(u"Standard");
  EXPECT_THAT(Edited(18, 2), ElementsAre(2, 0));
  // The preset runs from duty 100 at 40 degrees to 255 at 70. The slope is stored in eighths of a
  // duty step per degree: 155 / 30 * 8 gives 41.
  EXPECT_THAT(chipWrites, ElementsAre(0x6880, 0x6900 | 40, 0x6A00 | 70, 0x6B00 | 100, 0x6C00 | 41, 0x6D00, 0x22100,
                                      0x22500, 0x22900, 0x1680, 0x0A80, 0x0A00));

  mouse.Click(u"Full Speed");
  // Full speed has no profile number of its own. It is stored as a 0 in place of the type.
  EXPECT_THAT(Edited(18, 2), ElementsAre(0, 0));
  EXPECT_EQ(Published().chassis.profile, FanProfile::kFullSpeed);
  EXPECT_THAT(ChassisSpeed(), AllOf(Ge(1180), Le(1220)));
  // The choice has reached the chip and the edited copy, but nothing is stored until the user
  // saves.
  EXPECT_THAT(variables.writes(), IsEmpty());

  Press(Key::kEscape);
  OpenTab(u"Monitor");
  Open(u"Fan Configuration");
  Settle();
  EXPECT_EQ(RowText(u"CPU Fan Profile"), u"CPU Fan Profile | Turbo");
}

// At setup's start the fans still run at full speed, until the chip is programmed. A fan's speed wavers a little.
TEST_F(FanTest, TheMonitorTabShowsTheFansAsTheyRunWhenItIsShown) {
  EnterSetup();
  OpenTab(u"Monitor");
  auto& monitor = *LocateProtocol<efi::HardwareMonitorProtocol>();
  for (const auto& [prompt, fan] : {std::pair{u"CPU Fan Speed", efi::SensorId::kFirstFan},
                                    std::pair{u"Chassis Fan Speed", efi::SensorId::kSecondFan}}) {
    const Text row = RowText(prompt);
    const int shown = std::stoi(ToUtf8(row.substr(row.find(u'|') + 1)));
    EXPECT_NEAR(shown, monitor.GetFanSpeed(fan), 30) << ToUtf8(row);
  }
}

class FanScreenTest : public FanTest, public testing::WithParamInterface<uint32_t> {};
INSTANTIATE_TEST_SUITE_P(Heights, FanScreenTest, testing::Values(768, 600));

TEST_P(FanScreenTest, ADraggedCurveCanBeUndoneOrAppliedAndSaved) {
  display.SetModes({{1024, GetParam()}});
  // From byte 5 on: the upper temperature and duty, then the middle temperature for DC and for
  // PWM, then the middle duty for DC.
  Preset(u"WFan", 5, {70, 70, 45, 45, 40});
  OpenFanPage();
  mouse.Click(u"Manual");
  EXPECT_FALSE(Enabled(u"Undo") || Enabled(u"Apply"));

  mouse.MoveTo(PointSpot(1));
  mouse.Down();
  mouse.MoveTo(Moved(1, 10, 60));
  EXPECT_EQ(Tooltip(), u"Temperature: 30°C\nFan Power Duty: 80%");
  Screenshot("fan_drag_" + std::to_string(GetParam()));
  mouse.Up();
  EXPECT_EQ(Tooltip(), u"");
  // Point 1 went from 20 to 80 percent and lifted points 2 and 3 with it, since a curve may not
  // fall as the temperature rises.
  EXPECT_THAT(Percents(), ElementsAre(20, 80, 80, 80, 100));
  EXPECT_TRUE(Enabled(u"Undo") && Enabled(u"Apply"));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_THAT(OverlappingTexts(), IsEmpty());

  mouse.Click(u"Undo");
  EXPECT_THAT(Percents(), ElementsAre(20, 20, 40, 70, 100));
  EXPECT_EQ(FocusedText(), u"Manual");
  DragPoint(2, 10, 0);
  DragPoint(2, -10, 0);
  // The point is back where it was. The buttons follow the difference from the applied curve, not
  // the fact that something was dragged.
  EXPECT_FALSE(Enabled(u"Undo") || Enabled(u"Apply"));

  // Each point stops short of its neighbour, and none goes below the fan's lowest duty.
  DragPoint(1, 40, -15);
  DragPoint(3, 20, 20);
  DragPoint(2, -30, 10);
  // Point 1 stops at 40, five degrees short of point 2. Point 3 stops at 75, the highest
  // temperature, and point 2, dragged towards 15, stops at 45, five above point 1.
  EXPECT_THAT(Chart().points().temperatures, ElementsAre(0, 40, 45, 75, 75));
  DragPoint(2, 15, 0);
  mouse.Click(u"Apply");
  EXPECT_FALSE(Enabled(u"Undo") || Enabled(u"Apply"));
  EXPECT_THAT(Registers(0, 0x60, 5), ElementsAre(0x80, 40, 75, 51, 30));
  // The first slope is 76.5 / 20 * 8, about 30, and the second 102 / 15 * 8, about 54. The chip
  // takes the second as a change of 24, with the top bit set for steeper.
  EXPECT_THAT(Registers(2, 0x10, 2), ElementsAre(60, 0x80 | 24));
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  mouse.Click(u"Exit (ESC)");
  SaveAndReset();
  const std::vector<uint8_t> saved = variables.Find(u"WFan")->value;
  // DC and PWM have separate middle points. The dragged one, 60 degrees and 50 percent, goes into
  // the DC places, while 45 and 80 beside it stay for PWM.
  EXPECT_THAT(std::span{saved}.first(15), ElementsAre(3, 3, 0, 0, 1, 75, 90, 60, 45, 50, 80, 40, 20, 20, 60));
}

TEST_F(FanTest, TheKeyboardReachesEverything) {
  OpenFanPage();
  Press(Key::kUp, Key::kDown);
  EXPECT_EQ(FocusedText(), u"CHA1 FAN");
  Screenshot("fan_list");
  Press(Key::kEnter, Key::kLeft, Key::kEnter);
  EXPECT_EQ(FocusedText(), u"Manual");

  Press(Key::kUp, Key::kRight, Key::kEnter, Key::kRight, Key::kRight, Key::kPageDown, Key::kUp);
  EXPECT_EQ(Tooltip(), u"Temperature: 47°C\nFan Power Duty: 71%");
  Screenshot("fan_keys");
  // Escape puts the point down, and stays on the page.
  Press(Key::kEscape);
  EXPECT_EQ(Tooltip(), u"");
  Press(Key::kUp, Key::kUp, Key::kEnter);
  Screenshot("fan_off");
  PressButton(u"Apply");
  // The chassis fan runs as PWM, so 47 and 71 land in the PWM places and the DC pair, 45 and 60,
  // stays. The final 1 is the switch for Fan off.
  EXPECT_THAT(Edited(23, 11), ElementsAre(70, 100, 45, 47, 60, 71, 20, 20, 20, 60, 1));
  EXPECT_EQ(Registers(0, 0x68, 1).front(), 20);
  PressButton(u"Exit (ESC)");
  EXPECT_THAT(VisibleTexts(), Contains(u"Main"));
}

TEST_F(FanTest, OnlyAPwmChassisFanCanStop) {
  Preset(u"WFan", 18, {2, 3, 0, 0, 1, 70, 100, 65, 65, 60, 80, 55, 55});
  OpenFanPage();
  mouse.Click(u"CHA1 FAN");
  // The box to tick sits to the left of its label, so the click goes 20 pixels beside the text.
  const Spot box = Spot{AreaOfText(u"Fan off").left - 20, Spot{u"Fan off"}.y};
  mouse.Click(box);
  mouse.Click(u"Undo");
  mouse.Click(u"Manual");
  // The tick was undone before it was applied, so choosing Manual again must not store it.
  EXPECT_EQ(Edited(33, 1).front(), 0);
  EXPECT_GT(ChassisSpeed(), 0);

  mouse.Click(box);
  mouse.Click(u"Apply");
  EXPECT_TRUE(Published().chassis.stopEnabled);
  EXPECT_EQ(ChassisSpeed(), 0);

  // With every bit set, a cleared one stands out: 0xF7 is 0xFF without bit 3. DC clears it in the
  // first register; PWM sets it there again and clears it in the second.
  chipset.memory[0xFEC30000] = chipset.memory[0xFEC30008] = 0xFF;
  mouse.Click(u"DC");
  EXPECT_EQ(Published().chassis.type, FanType::kDc);
  EXPECT_THAT(Edited(18, 2), ElementsAre(3, 3));
  EXPECT_EQ(chipset.memory[0xFEC30000], 0xF7);
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"Fan off")));
  EXPECT_GT(ChassisSpeed(), 0);
  Screenshot("fan_dc");

  mouse.Click(u"PWM");
  EXPECT_EQ(chipset.memory[0xFEC30000], 0xFF);
  EXPECT_EQ(chipset.memory[0xFEC30008], 0xF7);
  // Going over to DC dropped the permission to stop, and coming back to PWM does not restore it.
  EXPECT_EQ(Edited(33, 1).front(), 0);
}

TEST_F(FanTest, TuningLowersTheMinimumOfTheModeInUse) {
  EnterSetup();
  mouse.Click(u"Wfan Control(F6)");
  EXPECT_EQ(Published().cpu.minimumDuty, 51);
  EXPECT_EQ(Published().chassis.minimumDuty, 153);
  mouse.Click(u"Optimize All");
  // The results are percentages: 15 percent of 255 gives a duty of 38, and 19 percent gives 48.
  // Before, 51 and 153 stood for 20 and 60 percent.
  EXPECT_THAT(variables.Find(u"FanCalibrateData")->value, ElementsAre(15, 19));
  EXPECT_EQ(Published().cpu.minimumDuty, 38);
  EXPECT_EQ(Published().chassis.minimumDuty, 48);

  mouse.Click(u"CHA1 FAN");
  mouse.Click(u"Manual");
  DragPoint(1, 0, -55);
  EXPECT_EQ(Percents()[1], 19);
  mouse.Click(u"DC");
  // The chassis fan was tuned as PWM, so under DC its minimum is 20 percent again.
  EXPECT_EQ(Published().chassis.minimumDuty, 51);
}

TEST_F(FanTest, QxModeOpensThePageAndShowsTheNewCurve) {
  EnterSetupAsStored();
  const gui::Rect heading = AreaOfText(u"WFan Control");
  // The small curve lies above its heading, so the area is measured from the heading's place.
  // Counting pixels of the curve's colour before and after shows that it was redrawn.
  const gui::Rect thumbnail{heading.left - 60, heading.top - 150, heading.right + 60, heading.top - 20};
  const int curveBefore = CountPixels(thumbnail, gui::palette::kAccent);
  mouse.Click(u"WFan Control");
  mouse.Click(u"Full Speed");
  Screenshot("fan_over_qx");
  Press(Key::kEscape);
  Screenshot("fan_qx_after");
  EXPECT_NE(CountPixels(thumbnail, gui::palette::kAccent), curveBefore);
  Press(Key::kF6);
  EXPECT_EQ(FocusedText(), u"Full Speed");
}

TEST_F(FanTest, SlopesAreCappedAndAFlatteningCurveIsOneLine) {
  Preset(u"WFanConfig", 27, {40, 48, 75, 75, 75, 127});
  EnterSetup();
  gui::SaveWFanSettings({FanId::kChassis, FanProfile::kStandard, {}, FanType::kPwm, false});
  // From 127 at 40 degrees to 255 at 48 the slope would be 128 eighths, one more than the seven
  // bits hold, so it is capped at 127.
  EXPECT_EQ(Registers(0, 0x6C, 1).front(), 127);

  ASSERT_OK(Chip().Write(0, 0x6C, 0x80));
  gui::SaveWFanSettings(
      {FanId::kChassis, FanProfile::kManual, {{0, 20, 30, 60, 75}, {51, 55, 235, 255, 255}}, FanType::kDc, true});
  // The curve would flatten after 30 degrees, so it becomes one line from 55 at 20 degrees to 255
  // at 60: 200 / 40 * 8 is 40. The top bit, set by the write above, is kept.
  EXPECT_THAT(Registers(0, 0x68, 5), ElementsAre(0x80, 20, 60, 55, 0x80 | 40));
  EXPECT_THAT(Registers(2, 0x20, 2), ElementsAre(30, 0x80));

  // Duties at which the fan would stall are not stored for the ends.
  gui::SaveWFanSettings({FanId::kChassis, FanProfile::kManual, {{0, 20, 30, 60, 75}, {}}, FanType::kPwm, false});
  EXPECT_EQ(Edited(32, 1).front(), 60);
  EXPECT_EQ(Edited(24, 1).front(), 100);
}

TEST_F(FanTest, WildSettingsAreTamedAndShortPresetsKeepTheChipUntouched) {
  Preset(u"WFan", 0, std::vector<uint8_t>(34, 0xFF));
  // Nine bytes are too few to hold the presets of both fans. The choices below are then made
  // without programming the chip.
  variables.Put({u"WFanConfig", engine::kFanVariable.vendor}, std::vector<uint8_t>(9, 50));
  OpenFanPage();
  EXPECT_EQ(FocusedText(), u"Full Speed");
  for (const TextView label : {u"Turbo", u"Manual", u"CHA1 FAN", u"PWM", u"Manual", u"Optimize All"})
    mouse.Click(label);
  // Each stored temperature of 255 comes down to 75 at most, and the inner points are kept five
  // degrees apart below it.
  EXPECT_THAT(Chart().points().temperatures, ElementsAre(0, 65, 70, 75, 75));
  EXPECT_THAT(chipWrites, IsEmpty());
}

TEST_F(FanTest, WithoutTheChipTheChoiceIsStillStored) {
  // Takes the place of the fixture's hook, so nothing is recorded. The protocol is removed before
  // the driver starts and could find it.
  beforeDriverEntry = [] {
    ASSERT_OK(UninstallProtocol(Chip(), LocateHandles<efi::FanChipRegisterProtocol>().front()));
  };
  OpenFanPage();
  mouse.Click(u"Silent");
  EXPECT_THAT(Edited(0, 2), ElementsAre(3, 1));
}

TEST(FanCurveTest, AManualCurveIsPutInOrderAboveItsFirstTemperature) {
  efi::FanCurve curve{{30, 20, 40, 80, 90}, {}};
  gui::ClampManualCurve(curve, 30);
  // The second point is raised to the given 30 degrees and the last two are lowered to 75, while
  // 40 is in order and stays.
  EXPECT_THAT(curve.temperatures, ElementsAre(30, 30, 40, 75, 75));
}

}  // namespace
}  // namespace zorv::test
