/*
 * Arranges probes in page containers, dialogs, the setup page and the slide-out panel, drives them
 * with keys, the mouse and elapsed time, and compares the focus, the reported events and the
 * positions that result. The screen is opened before each test, and the controls are then added to
 * page(). Listen returns a growing record of what a control reports, so it matters whether it is
 * called before or after a focus change. Settle lets time pass, which ticks and animations need in
 * order to advance.
 */
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/slide_out_panel.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;

class PageTest : public GuiTest {
 protected:
  void SetUp() override { OpenScreen(); }

  Probe& AddItem(CControl& parent, int x, TextView name) {
    return Add<Probe>(parent, Bounds(x, 0, 75, 30)).Named(name);
  }
};

// The focus starts on the last child of a row that has one control above it and one below, so
// every direction tells staying, wrapping and leaving apart. In mode 5, for example, Left goes to
// "middle", Right wraps to "first", Up and Down leave for "before" and "after", and Tab stays on
// "last".
TEST_F(PageTest, TheNavigationModeDecidesWhatAKeyDoesAtTheLastChild) {
  Add<Probe>(page(), Bounds(0, 0, 75, 30)).Named(u"before");
  auto& inner = Add<CPageContainer>(page(), Bounds(0, 100, 400, 30));
  AddItem(inner, 0, u"first");
  AddItem(inner, 100, u"middle");
  Probe& last = AddItem(inner, 200, u"last");
  Add<Probe>(page(), Bounds(0, 200, 75, 30)).Named(u"after");

  const struct {
    // The entries follow the order of keys[], and the inner loop pairs the two by index.
    int mode;
    std::array<TextView, 5> afterLeftRightUpDownTab;
  } cases[] = {
      {0, {u"middle", u"first", u"middle", u"first", u"last"}},
      {1, {u"middle", u"after", u"middle", u"after", u"last"}},
      {2, {u"middle", u"after", u"last", u"last", u"first"}},
      {3, {u"middle", u"first", u"last", u"after", u"last"}},
      {4, {u"middle", u"first", u"before", u"last", u"last"}},
      {5, {u"middle", u"first", u"before", u"after", u"last"}},
      {6, {u"middle", u"last", u"last", u"last", u"last"}},
      {7, {u"middle", u"before", u"middle", u"before", u"last"}},
      {9, {u"middle", u"after", u"last", u"last", u"first"}},
  };
  const Key keys[] = {Key::kLeft, Key::kRight, Key::kUp, Key::kDown, Key::kTab};
  for (const auto& [mode, expected] : cases) {
    inner.ApplyProperties(Navigation(static_cast<PageNavigationMode>(mode)));
    for (size_t i = 0; i < expected.size(); ++i) {
      // The focus goes back to the last child before each key. Otherwise a result would depend on
      // where the previous key had led.
      Focus(last);
      Press(keys[i]);
      EXPECT_EQ(FocusedText(), expected[i]) << "mode " << mode << ", key " << i;
    }
  }
}

TEST_F(PageTest, AContainerIsReenteredWhereItWasLeftAndKeepsThatChildMarked) {
  Probe& outside = AddItem(page(), 0, u"outside");
  auto& inner = Add<CPageContainer>(
      page(), Bounds(0, 100, 400, 30) | Navigation(PageNavigationMode::kRowPassBoth) | TracksFocusMark);
  Probe& first = AddItem(inner, 0, u"first");
  Probe& second = AddItem(inner, 100, u"second");
  Focus(outside);
  // Down enters at "first", Right moves on to "second", and Up leaves the container from there.
  Press(Key::kDown, Key::kRight, Key::kUp);
  EXPECT_EQ(FocusedText(), u"outside");
  EXPECT_TRUE(second.marked() && !first.marked());
  // "first" lies directly below "outside", so landing on "second" shows that the remembered child
  // wins over the nearest one.
  Press(Key::kDown);
  EXPECT_EQ(FocusedText(), u"second");
}

TEST_F(PageTest, ArrowsAndTabNeverLeaveADialogNorHangInOne) {
  AddItem(page(), 500, u"outside");
  auto& dialog = Add<CDialogPageContainer>(page(), Bounds(0, 100, 400, 30));
  Probe& ok = AddItem(dialog, 0, u"OK");
  Probe& cancel = AddItem(dialog, 100, u"Cancel");
  Focus(ok);
  // With two buttons, any of these keys moves to the other one and a second press moves back. Up
  // and Down do so as well, although the buttons stand side by side.
  for (const Key& key : {Key::kTab, Key::kLeft, Key::kUp, Key::kRight, Key::kDown}) {
    Press(key);
    EXPECT_EQ(FocusedText(), u"Cancel");
    Press(key);
    EXPECT_EQ(FocusedText(), u"OK");
  }

  // Now no child can take the focus. The search for the next one has to end, and OK keeps the
  // focus it already holds.
  cancel.view().Remove();
  ok.SetFocusable(false);
  Press(Key::kTab);
  EXPECT_EQ(FocusedText(), u"OK");
}

TEST_F(PageTest, TheSetupPageTurnsItsTabsFromAnywhereAndReportsTheFocusedItem) {
  auto& frame = Add<CZorvSetupPageContainer>(page(), Size(1024, 768));
  auto& tabs = Add<CHorizontalListContainer>(frame, Size(160, 30) | ActivateOnMove);
  Probe& main = AddItem(tabs, 0, u"Main");
  AddItem(tabs, 0, u"Boot");
  Probe& exit = AddItem(tabs, 0, u"Exit");
  auto& form = Add<CPageContainer>(frame, Bounds(0, 100, 400, 30));
  Probe& question = AddItem(form, 0, u"Question");
  question.SetUserValue(NewItem());
  Focus(main);
  // Listening starts after "Main" has the focus, so the record begins with the move to the
  // question.
  auto& reports = Listen(frame);

  Focus(question);
  EXPECT_THAT(reports,
              ElementsAre(Reported{ControlEventCode::kFocusMoved, reinterpret_cast<uint64_t>(question.userValue())}));
  // The focus is in the form, yet Left turns the tabs from "Main" backwards round to "Exit". Three
  // tabs of 75 need 225 and the list is 160 wide, so "Main" scrolls out of view.
  Press(Key::kLeft);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Boot", u"Exit", u"Question"));
  EXPECT_THAT(exit.log, ElementsAre("focus in", "enter"));
  Press(Key::kRight);
  EXPECT_EQ(main.view().absX(), 0);
  EXPECT_EQ(main.log.back(), "enter");

  tabs.ApplyProperties(NoWrap);
  // From "Main" the three presses reach "Boot", then "Exit", and the last one has no effect
  // because wrapping is off.
  Press(Key::kRight, Key::kRight, Key::kRight);
  EXPECT_EQ(FocusedText(), u"Exit");
}

TEST_F(PageTest, APageThatReportsTheFocusNamesTheItemOfEachControlInsideThatTakesIt) {
  Probe& outside = AddItem(page(), 500, u"outside");
  auto& panel = Add<CPageContainer>(page(), Bounds(0, 100, 400, 30) | ReportFocus);
  Probe& first = AddItem(panel, 0, u"first");
  Probe& second = AddItem(panel, 100, u"second");
  AddItem(panel, 200, u"without an item");
  // "outside" gets an item too, so its absence from the reports is due to its place outside the
  // panel and not to a lack of an item.
  for (Probe* probe : {&outside, &first, &second}) probe->SetUserValue(NewItem());
  auto& reports = Listen(panel);

  Focus(first);
  Press(Key::kRight, Key::kRight);
  Focus(outside);
  // As a tree node announces itself when its branch is folded, without taking the focus.
  second.view().SendCommandUp(ControlCommand::kFocusEntered);
  const auto moved = [](const Probe& probe) {
    return Reported{ControlEventCode::kFocusMoved, reinterpret_cast<uint64_t>(probe.userValue())};
  };
  EXPECT_THAT(reports, ElementsAre(moved(first), moved(second)));
}

TEST_F(PageTest, APageIsTickedOncePerPeriodHoweverOftenItIsStyledAndADialogTwice) {
  auto& panel = Add<CPageContainer>(page(), RefreshTicks(10));
  // Applying the same period again must not add a second series of ticks: three seconds give 3
  // ticks here, not 6.
  panel.ApplyProperties(RefreshTicks(10));
  auto& panelTicks = Listen(panel);
  auto& dialogTicks = Listen(Add<CDialogPageContainer>(page(), RefreshTicks(10)));
  Settle(3s);
  EXPECT_THAT(panelTicks, AllOf(SizeIs(3), testing::Each(Reported{ControlEventCode::kRefreshTick})));
  EXPECT_THAT(dialogTicks, SizeIs(6));

  panel.view().Remove();
  Settle(3s);
  EXPECT_THAT(panelTicks, SizeIs(3));
}

// The page starts one width to the right of its place and takes about 400 ms to arrive. With x 100
// and width 200 it runs from 300 to 100, so it is near 200 after 200 ms. The waits of 450 ms in
// total leave some room after the end.
TEST_F(PageTest, AMoveHoldsTheRefreshBackUntilItEndsOrThePageGoes) {
  auto& panel = Add<CPageContainer>(page(), Bounds(100, 50, 200, 30) | Background(gfx::kWhite));
  panel.StartMoveAnimation();
  Settle(200ms);
  EXPECT_NEAR(panel.view().x(), 200, 3);
  EXPECT_FALSE(LiveRefreshEnabled());
  // This second start interrupts the first. One finished move must still be enough to turn the
  // refresh on again.
  panel.StartMoveAnimation();
  Settle(450ms);
  EXPECT_EQ(panel.view().x(), 100);
  EXPECT_TRUE(LiveRefreshEnabled());

  panel.StartMoveAnimation();
  Settle(200ms);
  // The distance is fixed when the move starts. After 300 ms a quarter of the old 200 is left,
  // giving x 150; the new width would give 200.
  panel.view().SetWidth(400);
  Settle(100ms);
  EXPECT_NEAR(panel.view().x(), 150, 3);
  Settle(150ms);
  EXPECT_EQ(panel.view().x(), 100);

  panel.StartMoveAnimation({.fadeOut = true});
  Settle(200ms);
  EXPECT_NEAR(panel.view().alpha(), 128, 4);
  Settle(250ms);
  EXPECT_FALSE(panel.view().visible());
  EXPECT_EQ(panel.view().alpha(), 255);

  // Coming back while it fades: the page slides in whole and stays.
  panel.StartMoveAnimation({.fadeOut = true});
  Settle(200ms);
  panel.StartMoveAnimation();
  Settle(450ms);
  EXPECT_TRUE(panel.view().visible());
  EXPECT_EQ(panel.view().alpha(), 255);
  EXPECT_EQ(panel.view().x(), 100);

  // The page is removed in the middle of its move, so the refresh has to be released by the
  // removal, as the move never reaches its end.
  panel.StartMoveAnimation();
  panel.view().Remove();
  EXPECT_TRUE(LiveRefreshEnabled());
}

TEST_F(PageTest, ThePanelSlidesInFromItsCornerAndOutWhenLeftToTheLeft) {
  Focus(AddItem(page(), 0, u"page"));
  auto& panel = Add<CSlideOutPanel>(page(), Bounds(900, 0, 75, 400) | StartOffset(146) | Spacing(10));
  Probe& back = AddItem(panel, 0, u"Back");
  AddItem(panel, 0, u"Help");
  // The wait is long enough for the panel to finish sliding before anything is checked.
  const auto rest = [&](Spot spot) {
    mouse.MoveTo(spot);
    Settle(750ms);
  };

  // The panel's right edge is at 900 + 75 = 975. A mouse resting at x 954 is 21 away and opens
  // nothing, while 955 is 20 away and does.
  rest({954, 0});
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"page"));
  rest({955, 20});
  EXPECT_EQ(back.view().bounds(), Rect::At(900, 146, 75, 30));
  rest({950, 30});
  // This spot is below the panel, which ends at y 400. Leaving downwards keeps it open.
  rest({950, 500});
  Focus(back);
  Press(Key::kDown, Key::kDown);
  EXPECT_EQ(FocusedText(), u"Help");

  // The mouse first returns to the panel, so that the next move crosses its left edge. That closes
  // it and gives the focus back to the page.
  rest({950, 30});
  rest({800, 30});
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"page"));
  EXPECT_EQ(FocusedText(), u"page");
  rest({970, 5});
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"page", u"Back", u"Help"));
}

}  // namespace
}  // namespace zorv::test
