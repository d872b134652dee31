/*
 * Builds a small tree of setup rows in a vertical list and checks which rows are shown, where the
 * focus goes and what a row reports as branches open and close. Nodes nest by being added to one
 * another, and an open node grows to hold its children, which pushes later rows down. SetUp puts
 * the focus on "Advanced" with every branch closed, and the key sequences count from there.
 */
#include "base/format.h"
#include "gui/controls/containers/tree_node_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "tests/support/gui/gui_test.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

class TreeTest : public GuiTest {
 protected:
  void SetUp() override {
    OpenScreen();
    // The list has room for exactly five rows of 23, which the scrolling test relies on.
    list = &Add<CVerticalListContainer>(page(), Size(400, 5 * 23));
    advanced = &AddNode(*list, u"Advanced", true);
    grayed = &AddNode(*advanced, u"Grayed", false);
    // A grayed node is left out of the rows even when its branch is open, so "USB" comes directly
    // after "Advanced" until a test changes the state.
    SetState(*grayed, ControlState::kGrayed);
    CTreeNodeContainer& usb = AddNode(*advanced, u"USB", true);
    AddNode(usb, u"Legacy", false);
    boot = &AddNode(*list, u"Boot", false);
    Focus(*advanced);
  }

  // The parent may be the list or another node. The automatic height lets a node take in its
  // children when it is expanded.
  CTreeNodeContainer& AddNode(CControl& parent, TextView title, bool expandable) {
    auto& node =
        Add<CTreeNodeContainer>(parent, Width(400) | AutoHeight | Focusable | TextSize(14) | Expandable(expandable));
    Show(node, title);
    return node;
  }

  // The focused node's own title comes before those of its children.
  static Text FocusedTitle() { return FocusedText().substr(0, FocusedText().find(u' ')); }

  CVerticalListContainer* list;
  CTreeNodeContainer *advanced, *grayed, *boot;
};

TEST_F(TreeTest, TheArrowsWalkTheExpandedNodesInTreeOrder) {
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"Boot"));
  Press(Key::kRight, Key::kDown, Key::kRight);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"USB", u"Legacy", u"Boot"));
  EXPECT_EQ(AreaOfText(u"Legacy").left, 60);
  EXPECT_THAT(ClippedTexts(), IsEmpty());

  // From "USB" this passes "Legacy" and reaches "Boot". The third press finds no further row and
  // does not wrap.
  Press(Key::kDown, Key::kDown, Key::kDown);
  EXPECT_EQ(FocusedTitle(), u"Boot");
  Press(Key::kUp);
  EXPECT_EQ(FocusedTitle(), u"Legacy");
  // Two presses of Up lead to "Advanced", Left closes it, and Down then goes straight to "Boot",
  // which has moved up to the second row at y 23.
  Press(Key::kUp, Key::kUp, Key::kLeft, Key::kDown);
  EXPECT_EQ(FocusedTitle(), u"Boot");
  EXPECT_EQ(boot->view().y(), 23);
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

// On a row 400 wide, x 20 still toggles the branch and 21 does not; 358 activates and 357 does
// not. Toggling is not reported.
TEST_F(TreeTest, AClickTogglesAtTheLeftAndActivatesAtTheRight) {
  auto& reports = Listen(*advanced);
  mouse.Click({21, 10});
  EXPECT_FALSE(advanced->expanded());
  mouse.Click({20, 10});
  EXPECT_TRUE(advanced->expanded());
  mouse.Click({357, 10});
  EXPECT_THAT(reports, IsEmpty());

  mouse.Click({358, 10});
  EXPECT_THAT(reports, ElementsAre(Reported{ControlEventCode::kActivated, uint64_t{0}}));
}

// Focus comes and goes without a word; Enter and the right-hand icon report the activation, with 0, but only from a
// node that has a callback, an item and a view that can take the focus.
TEST_F(TreeTest, ANodeReportsNothingButItsActivation) {
  const struct {
    const char* name;
    bool item;
    bool focusable;
    // The operable node counts 2, one for Enter and one for the click on its right-hand icon.
    size_t activations;
  } cases[] = {
      {"operable", true, true, 2},
      {"without an item", false, true, 0},
      {"not focusable", true, false, 0},
  };
  for (const auto& [name, item, focusable, activations] : cases) {
    SCOPED_TRACE(name);
    auto& node = Add<CTreeNodeContainer>(*list, Width(400) | AutoHeight | TextSize(14) | Focusable(focusable));
    Show(node, u"Subject");
    auto& reports = Listen(node);
    if (!item) node.SetUserValue(nullptr);

    Focus(*advanced);
    // This enters the new third row, leaves it, enters it again and presses Enter, so a report of
    // focus coming or going would show up. The row that is not focusable is never entered, and
    // Enter then falls on "Boot".
    Press(Key::kDown, Key::kDown, Key::kUp, Key::kDown, Key::kEnter);
    // The new node is the third row, so y is two rows of 23 plus 10.
    mouse.Click({370, 2 * 23 + 10});
    EXPECT_THAT(reports,
                ElementsAreArray(std::vector(activations, Reported{ControlEventCode::kActivated, uint64_t{0}})));
    // The row is removed so that the next case's node lands in the same third place.
    node.view().Remove();
    Settle();
  }
}

// Expanded, there are twelve rows, four from SetUp and eight pages, as "Grayed" stays hidden. The
// first page down moves the top from row 0 to row 5, "Page1". The next two end at the last row,
// with row 7 on top, and a page up goes back five to row 2, "Legacy".
TEST_F(TreeTest, AWholeTreeExpandsAtOnceAndPageKeysScrollIt) {
  for (int i = 0; i < 8; ++i) AddNode(*list, Format(u"Page%d", i), false);
  list->view().SendCommandToSubtree(ControlCommand::kExpand);
  Press(Key::kPageDown);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Page1", u"Page2", u"Page3", u"Page4", u"Page5"));
  Press(Key::kPageDown, Key::kPageDown);
  EXPECT_EQ(FocusedTitle(), u"Page7");
  Press(Key::kPageUp);
  EXPECT_EQ(VisibleTexts().front(), u"Legacy");

  list->view().SendCommandToSubtree(ControlCommand::kCollapse);
  // Ten rows are left after collapsing, and the list is back at its top.
  Settle();
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"Boot", u"Page0", u"Page1", u"Page2"));
}

// A setting whose condition changes while its branch is open stays in place, or comes back in place, without the
// branch having to be closed and opened again.
TEST_F(TreeTest, ARowWhoseStateChangesWhileItsParentIsExpandedShowsAtOnce) {
  // The branch is still closed, so the change of state alone must not bring the row up.
  SetState(*grayed, ControlState::kNormal);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"Boot"));
  Press(Key::kRight);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"Grayed", u"USB", u"Boot"));

  SetState(*grayed, ControlState::kGrayed);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"USB", u"Boot"));
  SetState(*grayed, ControlState::kNormal);
  Settle();
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Advanced", u"Grayed", u"USB", u"Boot"));
  // The focus stayed on "Advanced" through the changes, and the returned row is again the next one
  // in order.
  Press(Key::kDown);
  EXPECT_EQ(FocusedTitle(), u"Grayed");
}

}  // namespace
}  // namespace zorv::test
