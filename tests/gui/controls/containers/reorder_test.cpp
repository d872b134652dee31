// The drag list and the grid.
#include "base/format.h"
#include "gui/controls/containers/drag_list_container.h"
#include "gui/controls/containers/grid_container.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

// AddWithItems has to run before DragBy and ReportedOrder, because it fills items and sets
// reports. The index in items stays tied to the id, whatever order the container shows: items[n -
// 1] carries id n.
class ReorderTest : public GuiTest {
 protected:
  void SetUp() override { OpenScreen(); }

  // Items of 100 x 40, named and numbered from 1.
  template <class Container>
  Container& AddWithItems(const Style& style, uint16_t count) {
    auto& container = Add<Container>(page(), style);
    IdList ids;
    for (uint16_t id = 1; id <= count; ++id) {
      items.push_back(&Add<Probe>(container, Size(100, 40)).Named(Format(u"%d", id)));
      ids.push_back(id);
    }
    // The ids are handed over before Listen, so reports starts with what the test itself causes.
    container.SetValueData(ids);
    reports = &Listen(container);
    Settle();
    return container;
  }

  // The number is an item's id, not its present position. The drag starts at the middle of the
  // item.
  void DragBy(size_t number, int dx, int dy) {
    const Spot from{items[number - 1]->view()};
    mouse.Drag(from, from.Offset(dx, dy));
  }

  IdList ReportedOrder() const { return reports->empty() ? IdList{} : std::get<IdList>(reports->back().value); }

  std::vector<Probe*> items;
  std::vector<Reported>* reports;
};

// Items are 40 high with a gap of 10, so item 2 spans y 100 to 140 and the middle of item 3 is at
// 170. Dragged by 19, the lower edge of item 2 reaches 159 and it falls back, though the order is
// still reported. Dragged by 35 it reaches 175 and the two trade places. The sideways part of the
// drag has no effect.
TEST_F(ReorderTest, AnItemTradesPlacesWithEachNeighbourWhoseMiddleItPasses) {
  AddWithItems<CDragListContainer>(Bounds(50, 50, 100, 400) | Spacing(10), 4);
  DragBy(2, 30, 19);
  EXPECT_THAT(ReportedOrder(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(items[1]->view().bounds(), Rect::At(50, 100, 100, 40));

  DragBy(2, 30, 35);
  EXPECT_THAT(ReportedOrder(), ElementsAre(1, 3, 2, 4));
  EXPECT_EQ(items[1]->view().bounds(), Rect::At(50, 150, 100, 40));
  DragBy(1, 0, 600);
  EXPECT_THAT(ReportedOrder(), ElementsAre(3, 2, 4, 1));
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"3", u"2", u"4", u"1"));
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  // The focus follows the order on screen, 3, 2, 4, 1, and not the order in which the items were
  // added.
  Focus(*items[2]);
  Press(Key::kDown);
  EXPECT_EQ(FocusedText(), u"2");
  Press(Key::kEnd);
  EXPECT_EQ(FocusedText(), u"1");
}

TEST_F(ReorderTest, ALongListLosesNoIdThroughDragsRefreshesAndRemovals) {
  auto& list = AddWithItems<CDragListContainer>(Bounds(0, 0, 100, 700), 12);
  DragBy(12, 0, -440);
  // Item 12 has just been dragged to the top. Receiving the same ids again must not undo that, so
  // 12 is still first in the order expected below.
  list.SetValueData(IdList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  items[4]->view().Remove();
  DragBy(1, 0, 80);
  EXPECT_THAT(ReportedOrder(), ElementsAre(12, 2, 3, 1, 4, 6, 7, 8, 9, 10, 11));

  mouse.MoveTo(items[0]->view());
  mouse.Down();
  // The item goes while the mouse still holds it, so the release that follows has nothing to drop.
  items[0]->view().Remove();
  mouse.MoveTo({50, 300});
  mouse.Up();
  // A drag by one pixel changes no places but makes the list report its order again.
  DragBy(2, 0, 1);
  EXPECT_THAT(ReportedOrder(), ElementsAre(12, 2, 3, 4, 6, 7, 8, 9, 10, 11));
  // Item 4 is now the fourth shown, at 3 * 40 = 120.
  EXPECT_EQ(items[3]->view().y(), 120);
}

TEST_F(ReorderTest, AHorizontalListKeepsItsRowScrollsWithTheFocusAndHandsOnAtTheEnd) {
  AddWithItems<CDragListContainer>(Bounds(0, 100, 250, 40) | Orientation(Axis::kHorizontal), 4);
  Add<Probe>(page(), Bounds(0, 300, 100, 40)).Named(u"below");
  mouse.MoveTo(items[0]->view());
  mouse.Down();
  // The item was grabbed at its middle, 50 from its left edge, so x becomes 120 - 50 = 70. Its y
  // stays at 100 however far down the mouse goes.
  mouse.MoveTo({120, 400});
  EXPECT_EQ(items[0]->view().bounds(), Rect::At(70, 100, 100, 40));
  mouse.Up();
  EXPECT_THAT(ReportedOrder(), ElementsAre(2, 1, 3, 4));

  Focus(*items[0]);
  Press(Key::kRight, Key::kRight);
  // The row scrolls just far enough for the focused item to end at the list's right edge, 250.
  EXPECT_EQ(items[3]->view().bounds().right, 250);
  Press(Key::kRight);
  EXPECT_EQ(FocusedText(), u"below");
}

// The list's length follows the items that are shown, whichever of them is hidden.
TEST_F(ReorderTest, AListWhoseLastItemIsHiddenStillScrollsAndDragsOverTheOthers) {
  auto& list = AddWithItems<CDragListContainer>(Bounds(0, 100, 250, 40) | Orientation(Axis::kHorizontal), 4);
  items[3]->view().SetVisible(false);
  list.Relayout();
  Settle();
  // Three shown items of 100 give 300; the hidden one adds nothing.
  EXPECT_EQ(list.content().width(), 300);

  DragBy(1, 130, 0);
  EXPECT_THAT(ReportedOrder(), ElementsAre(2, 1, 3, 4));
  Focus(*items[1]);
  Press(Key::kRight, Key::kRight);
  EXPECT_EQ(FocusedText(), u"3");
  EXPECT_EQ(items[2]->view().bounds().right, 250);
}

// An item counts with its gap, so three columns need 3 * 110 = 330. At 329 the third item wraps to
// the second row.
TEST_F(ReorderTest, AGridWrapsExchangesWithinARowAndOrdersTheFocusByColumn) {
  auto& grid = AddWithItems<CGridContainer>(Bounds(100, 100, 329, 400) | HorizontalGap(10), 12);
  EXPECT_EQ(items[2]->view().bounds(), Rect::At(100, 140, 100, 40));
  grid.view().SetWidth(330);
  EXPECT_EQ(items[2]->view().bounds(), Rect::At(320, 100, 100, 40));

  // Item 4 begins the second row. Its right edge moves from 200 to 270, past the middle of item 5
  // at 260, so those two trade places. The upward part of the drag would lead out of the row and
  // is ignored.
  DragBy(4, 70, -150);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"1", u"2", u"3", u"5", u"4", u"6", u"7", u"8", u"9", u"10", u"11", u"12"));
  Focus(*items[0]);
  // The next stop after item 1 is the item below it, which is 5 since the exchange, and not item 2
  // beside it.
  EXPECT_EQ(GetFocusGroup().Navigate(FocusStep::kNext), &items[4]->view());
  EXPECT_THAT(*reports, IsEmpty());
}

}  // namespace
}  // namespace zorv::test
