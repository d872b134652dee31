// Geometry of views, and styles as controls apply them.
#include "gui/framework/view/layout.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

class ViewTest : public GuiTest {};

TEST_F(ViewTest, ChildrenFollowTheirParentAndItsSize) {
  OpenScreen();
  CView& parent = page().view().AddChild();
  CView& child = parent.AddChild();
  child.SetSize(100, 20);
  child.SetMarginY(5);
  child.SetHorizontalAlignment(Align::kCenter);
  child.SetVerticalAlignment(Align::kEnd);
  parent.SetSize(301, 100);
  parent.SetPosition(10, 20);
  EXPECT_EQ(child.x(), 100);
  // Centring gives (301 - 100) / 2, rounded down to 100. The end alignment gives 100 - 20 - 5 =
  // 75. The parent's position adds 10 and 20.
  EXPECT_EQ(child.bounds(), Rect::At(110, 95, 100, 20));

  parent.SetClip(true);
  CView& stray = parent.AddChild();
  stray.SetPosition(290, -5);
  stray.SetRevealOnResize(true);
  // The size comes last because setting it triggers the reveal. At x 290 a width of 30 would pass
  // the parent's 301, so the view moves to 271, and from y -5 to 0.
  stray.SetSize(30, 30);
  EXPECT_EQ(stray.bounds(), Rect::At(281, 20, 30, 30));
}

TEST_F(ViewTest, ANewAnchorMovesTheViewOnTheScreenAndTellsThoseWhoFollowItsPosition) {
  OpenScreen();
  CView& mark = page().view().AddChild();
  mark.SetPosition(200, 100);
  CView& tip = page().view().AddChild();
  tip.SetPosition(5, 6);
  int moves = 0;
  tip.AddListener(kXChanged, [&] { ++moves; });
  tip.AddListener(kYChanged, [&] { ++moves; });
  Settle();
  // The first Settle delivers the changes from setting the view up, which must not count as moves.
  moves = 0;

  tip.SetAnchor(&mark);
  Settle();
  EXPECT_EQ(tip.bounds().left, mark.absX() + 5);
  EXPECT_EQ(tip.bounds().top, mark.absY() + 6);
  // The view's own x stays 5, yet each listener is told once, because the place on the screen
  // changed.
  EXPECT_EQ(tip.x(), 5);
  EXPECT_EQ(moves, 2);
}

TEST_F(ViewTest, AViewThatSizesItselfFitsItsVisibleChildrenEvenWhenTheyFollowIt) {
  OpenScreen();
  CView& box = page().view().AddChild();
  box.SetAutoSize(true);
  box.SetAutoWidthExtra(7);
  box.AddChild().SetVisible(false);
  box.firstChild()->SetSize(500, 500);
  box.AddChild().SetSize(40, 30);
  box.lastChild()->SetY(10);
  // The hidden 500 by 500 child counts for nothing. The visible one gives 40 + 7 across and 10 +
  // 30 down.
  EXPECT_EQ(box.bounds(), Rect::At(0, 0, 47, 40));

  Probe& padded = Add<Probe>(page(), Size(100, 30) | PaddingY(4) | AutoHeight);
  padded.view().SetHeight(50);
  EXPECT_EQ(padded.view().height(), 50);
}

TEST_F(ViewTest, AStackThatSizesItselfTakesInTheRowsItsLayoutMovesWhenOneGrows) {
  struct Stack : CLayout {
    void Arrange(CView& view) override {
      int y = 0;
      for (CView& child : view.children()) {
        child.SetY(y);
        y += child.height();
      }
    }
  };
  OpenScreen();
  CView& stack = page().view().AddChild();
  stack.SetLayout(std::make_unique<Stack>());
  stack.SetAutoHeight(true);
  CView& first = stack.AddChild();
  stack.AddChild().SetSize(100, 20);
  stack.AddChild().SetSize(100, 20);
  first.SetSize(100, 20);
  EXPECT_EQ(stack.height(), 60);

  first.SetHeight(100);
  EXPECT_EQ(stack.lastChild()->y(), 120);
  // The height must be taken after Arrange has moved the rows. With the last row still at y 40,
  // the stack would come out at 100 and cut it off.
  EXPECT_EQ(stack.height(), 140);
}

TEST_F(ViewTest, StylesComposeRightOverLeftAndAreScaledToTheScreen) {
  OpenScreen(1280, 600);
  constexpr Style kBase = Bounds(-100, 384, 1024, 100) | TextSize(20) | Spacing(9) | Background(1, {.focused = 2});
  // Height replaces only the 100 from Bounds, and the hovered colour leaves the focused one from
  // kBase in place.
  constexpr Style kDerived = kBase | Height(768) | Background.hovered(3) | DrawFill | Focusable(false);
  Probe& probe = Add<Probe>(page(), kDerived);

  // The factors are 1280 / 1024 = 1.25 across and 600 / 768 = 0.78125 down, so -100 becomes -125
  // and 384 becomes 300. The text size follows the height: 15.6 is cut to 15.
  EXPECT_EQ(probe.view().bounds(), Rect::At(-125, 300, 1280, 600));
  EXPECT_EQ(probe.theme().textSize, 15);
  EXPECT_EQ(kDerived.Get(Spacing), 9);
  EXPECT_EQ(probe.theme().background.focused, 2u);
  EXPECT_EQ(probe.theme().background.hovered, 3u);
  EXPECT_TRUE(probe.view().fill());
  EXPECT_FALSE(probe.view().focusable());
}

TEST_F(ViewTest, AFrameTakesItsColoursByStateAndKeepsThemWhereNoneIsGiven) {
  OpenScreen();
  Probe& probe =
      Add<Probe>(page(), Bounds(0, 0, 100, 40) | DrawBorder | DrawFill | BorderColor(0xFF111111, {.grayed = 0}) |
                             FillColor(0xFF222222, {.grayed = 0xFF333333}));
  probe.PickStateColours();
  Settle();
  // The border is drawn three pixels in from the edge, so the ground still shows at x 2.
  EXPECT_EQ(ScreenPixel(2, 20), palette::kGround);
  EXPECT_EQ(ScreenPixel(3, 20), 0xFF111111);
  EXPECT_EQ(ScreenPixel(4, 20), 0xFF222222);

  SetState(probe, ControlState::kGrayed);
  probe.PickStateColours();
  Settle();
  // The grayed border colour is 0, which counts as not given, so the border keeps its colour while
  // the fill changes.
  EXPECT_EQ(ScreenPixel(3, 20), 0xFF111111);
  EXPECT_EQ(ScreenPixel(4, 20), 0xFF333333);
}

}  // namespace
}  // namespace zorv::test
