/*
 * Draws the controls in their standard styles on one page, then checks that no text is clipped or
 * overlaps another and that the screen matches a full redraw. Rows of four looks come first,
 * placed by a running vertical position, and single controls at fixed places follow below them, so
 * the two Add steps share one layout. A separate test holds the palette's text and surface colours
 * to minimum contrast ratios.
 */
#include <cmath>

#include "gui/controls/control_table.h"
#include "gui/controls/display/line_graph.h"
#include "gui/framework/nodes/widget_factory.h"
#include "tests/gui/controls/leaf_test.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::themes;

using enum ControlTypeCode;

// The contrast ratio of WCAG, from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05). The larger of the ratio and its inverse is returned, so the order of the colours does not
// matter. Alpha is ignored.
double Contrast(Color first, Color second) {
  const auto luminance = [](Color color) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(gfx::Red(color) / 255.0) + 0.7152 * linear(gfx::Green(color) / 255.0) +
           0.0722 * linear(gfx::Blue(color) / 255.0);
  };
  const double ratio = (luminance(first) + 0.05) / (luminance(second) + 0.05);
  return std::max(ratio, 1 / ratio);
}

TEST(PaletteTest, EveryTextColorIsLegibleOnEverySurface) {
  for (const Color surface : {kField, kGround, kPanel, kRaised, kSelection}) {
    for (const Color text : {kText, kTextMuted, kAccent, kWarning, kError}) EXPECT_GE(Contrast(text, surface), 4.5);
    EXPECT_GE(Contrast(kTextGrayed, surface), 3);
  }
  EXPECT_GE(Contrast(kOnAccent, kAccent), 4.5);
  EXPECT_GE(Contrast(kOutline, kPanel), 3);
}

// Every leaf control in its standard style, made by the factory. The parameter is the screen's height.
class GalleryTest : public LeafTest, public testing::WithParamInterface<uint32_t> {
 protected:
  // The base's SetUp is not called, since it would open a screen of the default size; here the
  // parameter decides the height.
  void SetUp() override {
    OpenScreen(1024, GetParam());
    RegisterControls();
  }

  CControl& Make(ControlTypeCode code, const Style& style, ValueTypeCode type = {}, ValueData value = {},
                 ControlResource resource = {}) {
    CControl& control = *WidgetFactory(code, *page().GetInnerView());
    control.ApplyProperties(style);
    Give(control, type, std::move(value), std::move(resource));
    SetState(control, ControlState::kNormal);
    return control;
  }

  // Normal, focused, hovered and grayed, side by side.
  void AddLooks(ControlTypeCode code, const Style& style, ValueTypeCode type, const ValueData& value,
                const ControlResource& resource = {}) {
    const auto make = [&](int x) -> CControl& { return Make(code, style | At(x, y_), type, value, resource); };
    make(20);
    // The handlers are called directly, so every row can show a focused and a hovered control at
    // the same time.
    make(270).OnFocusIn();
    make(520).OnPointerEnter({});
    make(770).SetState(ControlState::kGrayed);
    // Nine rows from 20 in steps of 42 leave this at 398, just above the divider that AddDisplays
    // puts at 400; a tenth row would run into it.
    y_ += 42;
  }

  void AddOperated() {
    using enum ValueTypeCode;
    AddLooks(kTextLabel, kBodyText | Width(230) | AutoHeight, kString, Text{u"Memory Frequency"});
    AddLooks(kButton, kPushButton, kString, Text{u"Cancel"});
    AddLooks(kCheckBox, kSwitch, kBoolean, uint64_t{1});
    AddLooks(kCheckBox, kSwitch | SwitchText(SwitchTexts::kPwmDc), kBoolean, uint64_t{0});
    AddLooks(ControlTypeCode::kDropDown, themes::kDropDown | Width(230), kOption, uint64_t{1}, NumberedOptions(3));
    AddLooks(ControlTypeCode::kEditBox, themes::kEditBox | Width(230), kUint16, uint64_t{3200});
    AddLooks(kTextIconItem, kRemovableItem | Width(230), kString, Text{u"Fast Boot"});
    AddLooks(ControlTypeCode::kClock, themes::kClock, kNone, {});
    AddLooks(kTimeField, kStepperField, kTime, rtc.Now());

    Make(kDateField, kStepperField | At(260, 420), kDate, rtc.Now()).OnKey(ControlAction::kSelect);
    Make(ControlTypeCode::kDropDown, themes::kDropDown | At(20, 420) | Width(230), kOption, uint64_t{2},
         NumberedOptions(12))
        .OnKey(ControlAction::kSelect);
  }

  void AddDisplays() {
    Make(kShape, Bounds(20, 400, 980, 10) | TextColor(kDivider));
    Make(kProgressBar, Bounds(270, 560, 230, 10), ValueTypeCode::kUint32, ProgressValue{2, 3});
    Make(kDialGauge, kDial | At(530, 420), ValueTypeCode::kUint16, uint64_t{640});
    Make(kAnimatedImage, Bounds(270, 600, 24, 24));
    Make(kPictureBox, Bounds(310, 600, 48, 48) | Picture(art::kFanStopped));
    auto& graph = static_cast<CLineGraph&>(Make(kLineGraph, Bounds(770, 420, 200, 80) | Background(kField)));
    graph.ShowHistory(100);
    // The integer division i / 10 adds a rise from 0 to 19 to the wave, so the samples stay
    // between 30 and 89 and fit the unsigned type.
    for (int i = 0; i < 200; ++i) graph.AddSample(static_cast<uint16_t>(50 + 20 * std::sin(i / 17.0) + i / 10));
  }

 private:
  int y_ = 20;
};

TEST_P(GalleryTest, NoTextIsClippedOrOverlaps) {
  AddOperated();
  AddDisplays();
  Settle();
  Screenshot("controls-" + std::to_string(GetParam()));
  // Without enough texts on the page, the two checks below would pass on an empty screen.
  EXPECT_THAT(VisibleTexts(), SizeIs(testing::Gt(60)));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_THAT(OverlappingTexts(), IsEmpty());
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

INSTANTIATE_TEST_SUITE_P(Heights, GalleryTest, testing::Values(768, 600));

}  // namespace
}  // namespace zorv::test
