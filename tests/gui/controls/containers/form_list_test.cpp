// Statement rows in a vertical list, as a form page has them.
#include "base/format.h"
#include "gui/controls/containers/statement_row_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

constexpr Color kFocusBar = 0xFF004488;
constexpr Color kHoverBar = 0xFF222244;
constexpr Style kRow =
    Width(400) | AutoHeight | TopMargin(5) | Background.focused(kFocusBar) | Background.hovered(kHoverBar);

class FormListTest : public GuiTest {
 protected:
  // Rows of 30 pixels.
  void OpenForm(int count, int height) {
    OpenScreen();
    list = &Add<CVerticalListContainer>(page(), Bounds(0, 100, 420, height));
    for (int i = 0; i < count; ++i) {
      rows.push_back(&Add<CStatementRowContainer>(*list, kRow));
      Add<Probe>(*rows.back(), Size(150, 20) | Focusable(false));
      values.push_back(&Add<Probe>(*rows.back(), Size(100, 20)).Named(Format(u"%d", i)));
    }
    Focus(*values[0]);
  }

  Color BarOf(size_t row) const { return ScreenPixel(350, Spot{rows[row]->view()}.y); }
  int scrolled() const { return -list->content().y(); }

  CVerticalListContainer* list;
  std::vector<CStatementRowContainer*> rows;
  std::vector<Probe*> values;
};

TEST_F(FormListTest, DownWalksTheOperableRowsWithTheBarAndScrolls) {
  OpenForm(40, 135);
  SetState(*values[1], ControlState::kGrayed);
  SetState(*rows[2], ControlState::kSuppressed);
  auto& reports = Listen(*rows[3]);

  Press(Key::kDown);
  EXPECT_EQ(FocusedText(), u"3");
  EXPECT_EQ(BarOf(3), kFocusBar);
  EXPECT_EQ(BarOf(0), palette::kGround);
  Press(Key::kDown, Key::kDown);
  EXPECT_EQ(rows[5]->view().bounds().bottom, 235);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"0", u"1", u"3", u"4", u"5"));
  EXPECT_THAT(reports,
              ElementsAre(Reported{ControlEventCode::kRowFocus}, Reported{ControlEventCode::kRowFocus, kRowLeft}));

  mouse.MoveTo(u"4");
  EXPECT_EQ(BarOf(4), kHoverBar);
  mouse.MoveTo(u"5");
  EXPECT_EQ(BarOf(4), palette::kGround);
  EXPECT_EQ(BarOf(5), kFocusBar);
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(FormListTest, KeysFasterThanTheSlideStillLeaveTheFocusInSight) {
  OpenForm(40, 135);
  settleTime = 1ms;
  Press(Key::kEnd, Key::kHome, Key::kDown);
  Settle();
  EXPECT_EQ(FocusedText(), u"1");
  EXPECT_EQ(scrolled(), 0);
}

TEST_F(FormListTest, TheEndsComeIntoSightEvenWhenTheirRowsCannotBeFocused) {
  OpenForm(40, 135);
  SetState(*values[39], ControlState::kGrayed);
  Press(Key::kEnd);
  EXPECT_EQ(FocusedText(), u"38");
  EXPECT_EQ(scrolled(), 1200 - 135);

  SetState(*values[0], ControlState::kGrayed);
  Focus(*values[1]);
  GetFocusGroup().SetGlobalFocusView(&values[1]->view());
  list->view().SendCommand(ControlCommand::kRevealFocus);
  EXPECT_EQ(scrolled(), 30);
  Press(Key::kUp);
  EXPECT_EQ(FocusedText(), u"1");
  EXPECT_EQ(scrolled(), 0);
}

TEST_F(FormListTest, PageKeysPutTheCutRowAtTheOppositeEdge) {
  OpenForm(12, 135);
  Press(Key::kPageUp);
  EXPECT_EQ(scrolled(), 0);
  Press(Key::kPageDown);
  EXPECT_EQ(rows[4]->view().absY(), 100);
  EXPECT_EQ(FocusedText(), u"4");
  Press(Key::kPageDown, Key::kPageDown);
  EXPECT_EQ(scrolled(), 360 - 135);
  Press(Key::kPageUp);
  EXPECT_EQ(rows[7]->view().bounds().bottom, 235);
}

TEST_F(FormListTest, APageKeyPastARowTallerThanTheListStillTurnsThatWay) {
  OpenScreen();
  list = &Add<CVerticalListContainer>(page(), Bounds(0, 100, 420, 135));
  Probe& first = Add<Probe>(*list, Size(100, 30)).Named(u"first");
  Add<Probe>(*list, Size(100, 200)).Named(u"tall");
  for (int i = 2; i < 10; ++i) Add<Probe>(*list, Size(100, 30)).Named(Format(u"%d", i));
  Focus(first);

  // The tall row reaches above and below the list, so neither edge cuts a row that could go to the other edge.
  list->content().SetY(-40);
  Press(Key::kPageDown);
  EXPECT_EQ(scrolled(), 40 + 135);
  EXPECT_EQ(FocusedText(), u"2");

  list->content().SetY(-40);
  Press(Key::kPageUp);
  EXPECT_EQ(scrolled(), 0);
  EXPECT_EQ(FocusedText(), u"tall");
}

TEST_F(FormListTest, RowsThatGoLeaveNoGapAndARaisedRowReturnsToItsPlace) {
  OpenForm(8, 90);
  Press(Key::kEnd);
  for (size_t i = 3; i < 7; ++i) rows[i]->view().Remove();
  Settle();
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"1", u"2", u"7"));

  rows[1]->view().BringToFront();
  values[1]->view().SendCommandUp(ControlCommand::kRestoreOrder);
  Press(Key::kUp, Key::kUp);
  EXPECT_EQ(FocusedText(), u"1");
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"1", u"2", u"7"));
}

TEST_F(FormListTest, TheThumbShowsThePartInSightAndDragsStopAtBothEnds) {
  OpenForm(30, 300);
  const auto thumbIn = [](int top, int bottom) { return CountPixels({400, top, 420, bottom}, gfx::kWhite); };
  EXPECT_EQ(thumbIn(100, 400), 3 * 100);
  EXPECT_EQ(thumbIn(100, 200), 3 * 100);

  mouse.Drag({412, 150}, {500, 226});
  EXPECT_EQ(scrolled(), 900 * 76 / 456);
  mouse.Drag({412, 200}, {500, 700});
  EXPECT_EQ(scrolled(), 600);
  EXPECT_EQ(thumbIn(300, 400), 3 * 100);
  mouse.Drag({200, 110}, {200, 760});
  EXPECT_EQ(scrolled(), 0);
}

TEST_F(FormListTest, AThumbLetGoInMotionStaysWhereItIsLetGo) {
  OpenForm(30, 300);
  mouse.MoveTo({412, 150});
  mouse.Down();
  for (int y = 160; y <= 220; y += 10) mouse.MoveTo({412, y});
  const int letGo = scrolled();
  mouse.Up();
  Settle(1s);
  EXPECT_GT(letGo, 0);
  EXPECT_EQ(scrolled(), letGo);
}

TEST_F(FormListTest, AFlingDownTheListGlidesAsLongAsItsFasterSidewaysPartWould) {
  OpenForm(40, 300);
  mouse.MoveTo({100, 380});
  mouse.Down();
  const Milliseconds start = ClockMs();
  for (int step = 1; step <= 6; ++step) mouse.MoveTo({100 + 28 * step, 380 - 14 * step});
  const double seconds = std::chrono::duration<double>{ClockMs() - start}.count();
  const double down = 84 / seconds, sideways = 168 / seconds;
  ASSERT_EQ(scrolled(), 84);
  mouse.Up();

  // Slowing by 1400 pixels a second each second, the list goes on for its own speed squared over 2800, but over as
  // many seconds as the sideways speed over 1400.
  Settle(std::chrono::duration_cast<Milliseconds>(std::chrono::duration<double>{0.75 * sideways / 1400}));
  const int late = scrolled();
  Settle(1s);
  EXPECT_NEAR(scrolled(), 84 + down * down / 2800, 5);
  EXPECT_GT(scrolled() - late, 5);
}

TEST_F(FormListTest, ContentOnePixelTooHighScrollsByOnePixelUnderAShortThumb) {
  OpenForm(4, 119);
  const auto thumb = [] { return CountPixels({400, 100, 420, 219}, gfx::kWhite); };
  EXPECT_EQ(thumb(), 3 * 10);
  mouse.Drag({300, 200}, {300, 10});
  EXPECT_EQ(scrolled(), 1);
  EXPECT_EQ(thumb(), 3 * 10);
  EXPECT_EQ(CountPixels({400, 100, 420, 110}, gfx::kWhite), 3 * 10);
}

TEST_F(FormListTest, ARowWrapsFlowsAroundFloatingChildrenAndEndsAtAHiddenOne) {
  OpenScreen();
  auto& row = Add<CStatementRowContainer>(page(), kRow | LeftMargin(10) | HorizontalGap(4) | VerticalGap(6));
  Probe& pinned = Add<Probe>(row);
  pinned.view().SetFloating(true);
  pinned.ApplyProperties(Bounds(100, 5, 50, 20));
  Probe& beside = Add<Probe>(row, Size(150, 20));
  Probe& below = Add<Probe>(row, Size(150, 20));
  Settle();
  EXPECT_EQ(beside.view().bounds(), Rect::At(154, 5, 150, 20));
  EXPECT_EQ(below.view().bounds(), Rect::At(10, 31, 150, 20));
  EXPECT_EQ(row.view().height(), 56);

  SetState(beside, ControlState::kSuppressed);
  Settle();
  EXPECT_EQ(below.view().y(), 31);
  EXPECT_EQ(row.view().height(), 30);
}

TEST_F(FormListTest, ARowOfButtonsLiesAtTheRightAndKeepsTheArrows) {
  OpenScreen();
  auto& row = Add<CStatementRowContainer>(page(), Size(400, 40) | RowLayout(RowMode::kRightToLeft));
  Probe& ok = Add<Probe>(row, Size(80, 30)).Named(u"OK");
  Probe& cancel = Add<Probe>(row, Size(80, 30)).Named(u"Cancel");
  EXPECT_EQ(cancel.view().bounds(), Rect::At(310, 10, 80, 30));
  EXPECT_EQ(ok.view().bounds(), Rect::At(215, 10, 80, 30));

  Focus(cancel);
  Press(Key::kRight);
  EXPECT_EQ(FocusedText(), u"OK");
  ok.SetFocusable(false);
  cancel.SetFocusable(false);
  Press(Key::kLeft);
  EXPECT_EQ(FocusedText(), u"OK");
}

}  // namespace
}  // namespace zorv::test
