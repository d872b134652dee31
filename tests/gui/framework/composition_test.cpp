// What reaches the display when views change.
#include <random>

#include "gui/framework/screen/dirty_region.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/window_manager.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

// A Rect in braces gives left, top, right and bottom, while Rect::At takes left, top, width and
// height. The place is relative to the parent, and a colour of 0 gives a box that draws nothing of
// its own.
CView& AddBox(CView& parent, const Rect& rect, Color color) {
  CView& view = parent.AddChild();
  view.SetPosition(rect.left, rect.top);
  view.SetSize(rect.width(), rect.height());
  view.SetBackgroundColor(color);
  return view;
}

class CompositionTest : public GuiTest {};

TEST_F(CompositionTest, AnIdlePageCopiesNothingAndAFocusMoveOnlyTheTwoControls) {
  OpenScreen();
  Focus(Add<Probe>(page(), Bounds(10, 10, 100, 30)).Named(u"A"));
  Add<Probe>(page(), Bounds(10, 500, 100, 30)).Named(u"B");
  Settle();
  display.TakeDrawnAreas();

  Settle(2s);
  EXPECT_THAT(display.TakeDrawnAreas(), IsEmpty());
  Press(Key::kDown);
  using Area = sim::Display::Area;
  // The two areas are the control that lost the focus and the one that gained it; one joined area
  // would span the empty page between them.
  EXPECT_THAT(display.TakeDrawnAreas(), testing::UnorderedElementsAre(Area{10, 10, 100, 30}, Area{10, 500, 100, 30}));
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(CompositionTest, AlphaClipRotationAndColourMatrixShapeThePicture) {
  OpenScreen();
  CView& ground = AddBox(page().view(), {0, 0, 600, 400}, gfx::kBlack);
  CView& group = AddBox(ground, {0, 0, 50, 50}, 0);
  group.SetAlpha(128);
  group.SetClip(true);
  AddBox(group, {10, 10, 90, 90}, gfx::kWhite).SetAlpha(128);
  CView& needle = AddBox(ground, Rect::At(200, 200, 100, 10), kRed);
  needle.SetRotation(90);
  // Four rows of five, for red, green, blue and alpha. The 1 in the third row takes the new blue
  // from the old red, and the 1 in the fourth keeps the alpha.
  const gfx::ColorMatrix redToBlue{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  AddBox(ground, Rect::At(400, 0, 10, 10), kRed).SetColorMatrix(&redToBlue);
  Settle();

  // Two alphas of 128 multiply: 255 * 128 / 255 is 128, and 128 * 128 / 255 is 64, or 0x40 in each
  // channel over black.
  EXPECT_EQ(ScreenPixel(20, 20), 0xFF404040);
  EXPECT_EQ(ScreenPixel(60, 20), gfx::kBlack);
  // A quarter turn about the needle's top left corner takes it to x 190 to 200 and y 200 to 300.
  // The pixel checked next lies where it would be without the turn.
  EXPECT_EQ(ScreenPixel(195, 290), kRed);
  EXPECT_EQ(ScreenPixel(290, 205), gfx::kBlack);
  EXPECT_EQ(ScreenPixel(405, 5), kBlue);
}

TEST_F(CompositionTest, AFlattenedSubtreeLooksAsItDoesWhenComposedViewByView) {
  OpenScreen();
  CView& ground = AddBox(page().view(), {0, 0, 600, 400}, gfx::kBlack);
  const gfx::ColorMatrix redToBlue{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  // The same boxes are built twice, composed view by view on the left and cached 300 pixels to the
  // right, and must give the same pixels.
  for (const bool cached : {false, true}) {
    const int left = cached ? 300 : 0;
    CView& group = AddBox(ground, Rect::At(left, 0, 50, 50), 0);
    group.SetAlpha(128);
    AddBox(group, Rect::At(10, 10, 20, 20), gfx::kWhite).SetAlpha(128);
    group.SetCacheSubtree(cached);
    CView& tinted = AddBox(ground, Rect::At(left, 100, 50, 50), kRed);
    AddBox(tinted, Rect::At(10, 10, 20, 20), gfx::kWhite);
    tinted.SetColorMatrix(&redToBlue);
    tinted.SetCacheSubtree(cached);
  }
  Settle();

  for (const int left : {0, 300}) {
    SCOPED_TRACE(left);
    // Alpha applies once: the group's own, not again to what it holds.
    EXPECT_EQ(ScreenPixel(left + 15, 15), 0xFF404040);
    EXPECT_EQ(ScreenPixel(left + 5, 105), kBlue);
    // The matrix colours the view itself but not its children; white sent through it would come
    // out blue.
    EXPECT_EQ(ScreenPixel(left + 15, 115), gfx::kWhite);
  }
}

TEST_F(CompositionTest, ABlurIsAppliedOnceHoweverOftenTheScreenChangesAndGoesWithItsView) {
  OpenScreen(320, 200);
  AddBox(page().view(), {100, 0, 200, 200}, gfx::kWhite);
  CView& dialog = AddBox(page().view(), {0, 0, 20, 20}, kRed);
  dialog.SetBlurBehind(true);
  Settle();
  // This pixel lies 5 left of the white box and well outside the small dialog, so only the blur
  // can have changed it.
  const Color edge = ScreenPixel(95, 100);
  EXPECT_NE(edge, palette::kGround);

  mouse.MoveTo({250, 20});
  // Blurring again what is already blurred would spread the white further and change the pixel.
  EXPECT_EQ(ScreenPixel(95, 100), edge);
  dialog.Remove();
  Settle();
  EXPECT_EQ(ScreenPixel(95, 100), palette::kGround);
}

TEST_F(CompositionTest, ASavedScreenComesBackClippedToTheModeOfTheMoment) {
  OpenScreen(320, 200);
  GetFrameBuffer().SaveScreen();
  for (const sim::Display::Mode mode : {sim::Display::Mode{640, 400}, {160, 100}}) {
    display.SetModes({mode});
    // The cleared display has the ground colour only where the restore puts it. In the 640 by 400
    // mode that may be at most the 320 by 200 pixels saved.
    display.Fill(0);
    GetFrameBuffer().RestoreScreen();
    const Rect screen{0, 0, static_cast<int>(mode.width), static_cast<int>(mode.height)};
    EXPECT_EQ(ScreenPixel(150, 90), palette::kGround);
    EXPECT_LE(CountPixels(screen, palette::kGround), 320 * 200);
  }
}

TEST(DirtyRegionTest, MergesUntilNothingOverlapsAndOverflowsIntoTheWholeScreen) {
  const Rect screen{0, 0, 1000, 1000};
  DirtyRegion region;
  region.Add({50, 0, 60, 10}, screen);
  region.Add({0, 0, 10, 40}, screen);
  region.Add({60, 0, 70, 10}, screen);
  region.Add({2000, 0, 2010, 10}, screen);
  // This one joins {0, 0, 10, 40} into {0, 0, 55, 40}, which now overlaps {50, 0, 60, 10} and
  // takes it in as well. The rectangle from x 60 only touches the result and stays apart; the one
  // at x 2000 lies off the screen and was dropped.
  region.Add({5, 30, 55, 40}, screen);
  EXPECT_THAT(region.rects(), testing::UnorderedElementsAre(Rect{0, 0, 60, 40}, Rect{60, 0, 70, 10}));

  // These 38 lie 10 pixels apart and make 40 with the two above; one more turns the region into
  // the whole screen.
  for (int i = 2; i < 40; ++i) region.Add(Rect::At(20 * i, 500, 10, 10), screen);
  EXPECT_THAT(region.rects(), SizeIs(40));
  region.Add(Rect::At(0, 900, 10, 10), screen);
  EXPECT_THAT(region.rects(), ElementsAre(screen));
}

class RandomChangesTest : public GuiTest, public testing::WithParamInterface<uint32_t> {
 protected:
  int Between(int low, int high) { return std::uniform_int_distribution{low, high}(random_); }
  Color AnyColor() { return gfx::WithAlpha(static_cast<Color>(random_()), Between(0, 2) ? gfx::kOpaque : 0x70); }

  void Change(CView& view) {
    switch (Between(0, 13)) {
      case 0:
        return view.SetX(Between(-150, 400));
      case 1:
        return view.SetY(Between(-150, 400));
      case 2:
        return view.SetSize(Between(0, 300), Between(0, 300));
      case 3:
        return view.SetBackgroundColor(Between(0, 3) ? AnyColor() : 0);
      case 4:
        return view.SetAlpha(Between(0, 1) ? gfx::kOpaque : static_cast<uint8_t>(Between(0, 255)));
      case 5:
        return view.SetVisible(Between(0, 3) != 0);
      case 6:
        return view.BringToFront();
      case 7:
        return view.SendToBack();
      case 8:
        return view.SetClip(!view.clips());
      case 9:
        return view.SetRotation(Between(0, 2) ? 0 : Between(0, 359));
      case 10:
        return view.SetCacheSubtree(Between(0, 2) == 0);
      case 11:
        return view.parent()->RestoreChildOrder();
      case 12:
        return Between(0, 2) ? Grow(view) : view.Remove();
      default:
        return Grow(*view.parent());
    }
  }

  void Grow(CView& parent) {
    const Rect rect = Rect::At(Between(-20, 200), Between(-20, 200), Between(20, 250), Between(20, 250));
    views.emplace_back(&AddBox(parent, rect, AnyColor()));
  }

  // An entry tests false once its view is gone, so each use checks it or follows a sweep.
  std::vector<ViewRef> views;

 private:
  // Seeded with the screen's height, so a run repeats the same changes and a failing round can be
  // met again.
  std::mt19937 random_{GetParam()};
};

TEST_P(RandomChangesTest, LeaveTheScreenAsAFullRedrawWould) {
  OpenScreen(1024, GetParam());
  for (int round = 0; round < 150; ++round) {
    for (int change = 0; change < 6; ++change) {
      std::erase_if(views, [](const ViewRef& view) { return !view; });
      // With fewer than eight views left one is added, so the index below has a view to pick even
      // after all were removed.
      if (views.size() < 8) Grow(page().contentView());
      Change(*views[static_cast<size_t>(Between(0, static_cast<int>(views.size()) - 1))]);
      // Settling only about half the time lets some changes pile up while others are drawn one by
      // one.
      if (Between(0, 1)) Settle(2ms);
    }
    // The edge of a turned view is rounded differently under different clips.
    const bool turned = std::ranges::any_of(views, [](const ViewRef& view) { return view && view->rotation() != 0; });
    ASSERT_TRUE(ScreenEqualsFullRedraw(turned ? 2 : 0)) << "in round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, RandomChangesTest, testing::Values(768, 600));

}  // namespace
}  // namespace zorv::test
