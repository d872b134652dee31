/*
 * Checks display controls mostly by the pixels they leave on the screen, and by their state where
 * pixels would say too little. Most tests build a control on the page, hand it a value or start
 * its animation, let time pass and then count pixels of one colour or read a single one. The
 * expected numbers follow from the control's size, so a changed size or bound needs them worked
 * out again. One fixture opens a wider screen to show which positions are not scaled.
 */
#include "gui/controls/basic/shape.h"
#include "gui/controls/display/animated_image.h"
#include "gui/controls/display/animated_image_button.h"
#include "gui/controls/display/dial_gauge.h"
#include "gui/controls/display/line_graph.h"
#include "gui/controls/display/picture_box.h"
#include "gui/controls/display/progress_bar.h"
#include "gui/framework/widgets/label_widget.h"
#include "tests/gui/controls/leaf_test.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::themes;

using DisplayControlsTest = LeafTest;

// A full bar is 98 pixels wide. 50 of 200 is 25 percent, and 24.5 is cut to 24; 150 of 100 is held
// at 98. With a maximum of 0 the value counts as the percentage itself, so 50 gives 49. The large
// pair gives 93 percent and 91 pixels, though its value times 100 would not fit into 32 bits.
TEST_F(DisplayControlsTest, ProgressBarFillsInWholePercentsAndNeverOverflows) {
  auto& bar = Add<CProgressBar>(page(), Bounds(0, 0, 100, 10));
  const std::pair<ProgressValue, int> cases[] = {
      {{50, 200}, 24}, {{150, 100}, 98}, {{50, 0}, 49}, {{0xF0000000, 0xFFFFFFFF}, 91}, {{0, 100}, 0}};
  for (const auto& [value, pixels] : cases) {
    Give(bar, ValueTypeCode::kUint32, value);
    // The counted row is twice as long as the bar, so paint beyond the bar's end would be counted
    // too.
    EXPECT_EQ(CountPixels(Rect::At(0, 5, 200, 1), 0xFFF08040), pixels);
  }
}

TEST_F(DisplayControlsTest, ShapePaintsTwoRowsBelowItsMiddle) {
  Add<CShape>(page(), Bounds(0, 0, 512, 10) | TextColor(0xFF777777));
  Add<CShape>(page(), Bounds(0, 20, 512, 10));
  Settle();
  EXPECT_EQ(CountPixels(Rect::At(0, 5, 512, 2), 0xFF777777), 1024);
  // The area is larger than the shape, 600 by 10. Everything in it but the two rows of 512 must
  // still be ground.
  EXPECT_EQ(CountPixels(Rect::At(0, 0, 600, 10), kGround), 6000 - 1024);
  // Without a colour of its own the line is white.
  EXPECT_EQ(CountPixels(Rect::At(0, 25, 512, 2), gfx::kWhite), 1024);
}

TEST_F(DisplayControlsTest, PictureBoxLaysItsHoverImageOverThePicture) {
  auto& box = Add<CLabeledPicture>(page(), Size(104, 24) | Picture(art::kSwitchOn, {.hovered = art::kStepperButton}));
  Give(box, ValueTypeCode::kPlainText, Text{u"1.35V"});
  EXPECT_NEAR(Spot{u"1.35V"}.x, 52, 2);
  // The second visit shows that the overlay comes back after it has been hidden once.
  for (const bool over : {true, false, true}) {
    mouse.MoveTo(over ? Spot{box.view()} : Spot{500, 500});
    EXPECT_TRUE(Shows(box.picture(), art::kSwitchOn));
    EXPECT_EQ(Shows(box.overlay(), art::kStepperButton), over);
  }
}

TEST_F(DisplayControlsTest, LabeledPictureBacksItsPictureAndLabelWithTheBackgroundColour) {
  constexpr Color kBacking = 0xFF123456;
  auto& box = Add<CLabeledPicture>(page(), Size(104, 24) | Background(kBacking) | Picture(art::kSwitchOn));
  Give(box, ValueTypeCode::kPlainText, Text{u"1.35V"});
  EXPECT_EQ(box.picture().backgroundColor(), kBacking);
  EXPECT_EQ(box.label().view().backgroundColor(), kBacking);
  const Rect label = box.label().view().bounds();
  // The property alone does not prove that anything was painted, so a corner of the label is read
  // from the screen as well.
  EXPECT_EQ(ScreenPixel(label.left, label.top), kBacking);
}

// Twice as wide as the design screen, so that anything scaled across moves.
class WideDisplayControlsTest : public LeafTest {
 protected:
  void SetUp() override { OpenScreen(2048, 768); }
};

TEST_F(WideDisplayControlsTest, LabeledPictureKeepsItsLabelWhereTheTableSays) {
  auto& box = Add<CLabeledPicture>(page(), Size(104, 24) | LabelX(10) | LabelY(4) | Picture(art::kSwitchOn));
  Give(box, ValueTypeCode::kPlainText, Text{u"1.35V"});
  // Scaled with the screen, the 10 would have become 20.
  EXPECT_EQ(box.label().view().x(), 10);
  EXPECT_EQ(box.label().view().y(), 4);
}

TEST_F(DisplayControlsTest, FanRunsThroughItsOwnFrames) {
  auto& fan = Add<CAnimatedImage>(page(), Size(24, 24));
  std::vector<uint16_t> frames;
  fan.SetStepFunction([&](uint64_t) { frames.push_back(fan.shownImage()); });
  fan.SetAnimationMode(AnimationMode::kFastFan);
  fan.EnableAnimation(true);
  // Seven steps of 33 ms end at 231 ms and the eighth is due at 264, so stopping at 251 leaves a
  // margin on both sides. The six frames run downwards and start again at 1844.
  Settle(7 * 33ms + 20ms);
  EXPECT_THAT(frames, ElementsAre(1844, 1843, 1842, 1841, 1840, 1839, 1844));
  EXPECT_GT(CountPixels(fan.view().bounds(), kAccent), 50);

  fan.SetAnimationMode(AnimationMode::kSlowFan);
  // Waiting for a particular frame fixes where the fan stops, and so which frame of the fast set
  // must appear below.
  ASSERT_TRUE(processor.RunUntil([&] { return fan.shownImage() == 1845; }));
  fan.EnableAnimation(false);
  Settle();
  // A stopped fan that changes pace shows a frame of the other set.
  fan.SetAnimationMode(AnimationMode::kFastFan);
  EXPECT_EQ(fan.shownImage(), 1841);
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  fan.SetStaticImage(art::kFanStopped);
  Settle();
  EXPECT_GT(CountPixels(fan.view().bounds(), kTextGrayed), 50);
}

// After four steps the needle, which is drawn pointing up, shows to the right of the centre at
// (100, 100). Once stopped, it is found above the centre again.
TEST_F(DisplayControlsTest, ASpinningImageTurnsAndStopsUpright) {
  auto& spinner = Add<CAnimatedImage>(page(), Size(200, 200));
  spinner.SetStaticImage(art::kFanStopped);
  spinner.SetSpinningImage(art::kDialNeedle);
  spinner.EnableAnimation(true);
  Settle(4 * 50ms + 25ms);
  EXPECT_GT(CountPixels(Rect::At(120, 100, 30, 8), kAccent), 0);
  spinner.EnableAnimation(false);
  Settle();
  EXPECT_EQ(ScreenPixel(100, 70), kAccent);
}

TEST_F(DisplayControlsTest, AnInterruptedTransitionStillEndsInPlace) {
  auto& button = Add<CAnimatedImageButton>(page(), Size(104, 24) | Picture(art::kSwitchOff));
  auto& reports = Listen(button);
  for (const bool grows : {false, true}) {
    button.SetGrows(grows);
    button.SetImage(art::kSwitchOn);
    button.SetPreviousImage(art::kSwitchOff);
    button.StartTransition();
    Settle(100ms);
    // The second start begins the transition anew. 200 ms later it is half way, at 52 of 104; had
    // the first run carried on, it would be three quarters through, at an x of 26 or a width of
    // 78.
    button.StartTransition();
    Settle(200ms);
    EXPECT_NEAR(grows ? button.frontView().width() : button.frontView().x(), 52, 6);
    Settle(250ms);
    EXPECT_EQ(button.frontView().bounds(), button.view().bounds());
    EXPECT_TRUE(Shows(button.frontView(), art::kSwitchOn) && !button.backView().backgroundShown());
  }
  mouse.Click(button.view());
  // The single entry also shows that neither transition reported anything.
  EXPECT_THAT(reports, ElementsAre(Activated()));
}

// Angles grow clockwise from the right, so 450, the middle of the scale, points straight down from
// the centre at (100, 100).
TEST_F(DisplayControlsTest, DialTurnsItsNeedleAndSurvivesAnEmptyScale) {
  auto& dial = Add<CDialGauge>(page(), kDial | StartAngle(0) | EndAngle(180));
  Give(dial, ValueTypeCode::kUint16, uint64_t{450});
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"450"));
  EXPECT_EQ(ScreenPixel(100, 130), kAccent);
  EXPECT_EQ(ScreenPixel(24, 100), kAccent);

  // Start and end now coincide and the sweep is zero. The accent colour remains at the right,
  // where angle 0 lies, and goes from the left.
  dial.ApplyProperties(EndAngle(0));
  Settle();
  EXPECT_EQ(ScreenPixel(176, 100), kAccent);
  EXPECT_EQ(ScreenPixel(24, 100), kField);
}

TEST_F(DisplayControlsTest, DialCutsTheWholeAngleOnceWhicheverWayItRuns) {
  struct Case {
    int start, end;
    uint64_t value;
    int angle;
  };
  // The needle points 90 degrees past the dial's own angle, because it is drawn pointing up.
  const Case cases[] = {{0, 180, 450, 180}, {0, 180, 1, 90},   {180, 0, 1, 269},
                        {180, 0, 450, 180}, {270, 90, 5, 359}, {90, 270, 899, 359}};
  for (const auto& [start, end, value, angle] : cases) {
    auto& dial = Add<CDialGauge>(page(), kDial | StartAngle(start) | EndAngle(end));
    Give(dial, ValueTypeCode::kUint16, value);
    EXPECT_EQ(dial.needleAngle(), angle) << start << " to " << end << " at " << value;
  }
}

TEST_F(DisplayControlsTest, GraphClampsItsHistoryAndDrawsOnlyAKnownCurve) {
  auto& graph = Add<CLineGraph>(page(), Bounds(0, 0, 100, 80) | GraphMarginX(5) | GraphMarginY(5));
  // Counts the pixels that differ from the ground colour, after letting pending drawing finish.
  const auto painted = [this](const Rect& area) {
    Settle();
    return area.width() * area.height() - CountPixels(area, kGround);
  };
  for (int i = 0; i < 20; ++i) graph.AddSample(i < 10 ? 50 : 500);
  // Adding samples draws nothing until the history is asked for.
  EXPECT_EQ(painted(graph.view().bounds()), 0);
  graph.ShowHistory(100);
  // This column lies among the older samples: 50 of 100 fills half of the 80 rows and one more.
  // The next one lies among the newer samples, where 500 is held at the full height.
  EXPECT_EQ(painted(Rect::At(85, 0, 1, 80)), 41);
  EXPECT_EQ(painted(Rect::At(95, 0, 1, 80)), 80);

  // Selector 3 draws curves[4], the entry after its own number.
  FanCurveSet fan{.selector = 3};
  fan.curves[4] = {{{10, 60}, {30, 40}, {50, 30}, {60, 20}, {70, 10}}};
  graph.ShowFanCurve(fan);
  Settle();
  EXPECT_EQ(ScreenPixel(12, 45), kAccent);
  EXPECT_EQ(ScreenPixel(90, 15), kAccent);
  // No curve is drawn for selector 5, and the one shown before has to disappear as well.
  fan.selector = 5;
  graph.ShowFanCurve(fan);
  EXPECT_EQ(painted(graph.view().bounds()), 0);
}

}  // namespace
}  // namespace zorv::test
