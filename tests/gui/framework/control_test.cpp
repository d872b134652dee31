// What every control gets from its base: the state colours of its frame and the slides containers scroll with.
#include "gui/framework/time/animation.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

class Slider : public CControl {
 public:
  using CControl::CControl;
  using CControl::StartSlide;
};

class ControlTest : public GuiTest {
 protected:
  void SetUp() override { OpenScreen(320, 200); }
};

TEST_F(ControlTest, ABorderedControlGetsABorderColourOnlyFromALookThatHasOne) {
  Probe& probe = Add<Probe>(page(), Bounds(20, 20, 100, 30));
  probe.view().SetBorder(true);

  probe.PickStateColours();
  EXPECT_EQ(probe.frame().border, Color{0});
  EXPECT_EQ(probe.frame().fill, Color{0x33FFFFFF});

  Focus(probe);
  probe.PickStateColours();
  EXPECT_EQ(probe.frame().border, Color{0xFFF2B700});

  SetState(probe, ControlState::kGrayed);
  probe.PickStateColours();
  EXPECT_EQ(probe.frame().border, Color{0xFFF2B700});
  EXPECT_EQ(probe.frame().fill, Color{0x0CFFFFFF});
}

// Each step moves by the eased share of the distance, cut to whole pixels, from where the slide began.
TEST_F(ControlTest, ASlideBackTowardsTheTopStepsByWholePixelsOfTheDistance) {
  Slider& slider = Add<Slider>(page(), Bounds(0, 0, 100, 100));
  CView& content = slider.contentView().AddChild();
  content.SetSize(100, 300);
  content.SetY(-50);
  CView& first = content.AddChild();
  first.SetSize(100, 20);

  std::vector<std::pair<int, int>> steps;  // Where the content is, where it should be.
  slider.StartSlide({.content = content, .child = first, .viewport = slider.contentView()});
  CAnimation watch{page().view(), {.duration = 100ms, .easing = Easing::kCubic, .onStep = [&](double progress) {
                                     steps.emplace_back(content.y(), -50 + static_cast<int>(50 * progress));
                                   }}};
  watch.Start();
  Settle();

  ASSERT_GT(steps.size(), 2u);
  for (const auto& [at, expected] : steps) EXPECT_EQ(at, expected);
  EXPECT_EQ(content.y(), 0);
}

}  // namespace
}  // namespace zorv::test
