// From keys and pointer reports to the controls, and what happens when a callback pulls the ground away.
#include <limits>

#include "base/protocols.h"
#include "board/drivers/console.h"
#include "gui/framework/screen/window_manager.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;
using efi::PointerButton;

class InputTest : public GuiTest {
 protected:
  void SetUp() override {
    OpenScreen();
    a = &Add<Probe>(page(), Bounds(0, 0, 100, 30)).Named(u"A");
    b = &Add<Probe>(page(), Bounds(0, 40, 100, 30)).Named(u"B");
    c = &Add<Probe>(page(), Bounds(0, 80, 100, 30)).Named(u"C");
    Focus(*a);
    a->log.clear();
  }

  Probe *a, *b, *c;
};

TEST_F(InputTest, AClickMovesTheFocusFirstAndAnyMoveCancelsIt) {
  mouse.Click(u"B");
  EXPECT_THAT(a->log, ElementsAre("focus out"));
  EXPECT_THAT(b->log, ElementsAre("focus in", "click"));

  mouse.MoveTo(c->view());
  mouse.Down();
  mouse.MoveTo(Spot{c->view()}.Offset(1, 0));
  mouse.Up();
  EXPECT_THAT(c->log, ElementsAre("drag"));

  // Not even near the screen's corner, nor when a page change ends the press.
  mouse.Drag({50, 20}, {3, 3});
  mouse.Down();
  GetApplication().CancelPointerCapture();
  mouse.Up();
  EXPECT_THAT(a->log, Not(Contains("click")));
  EXPECT_EQ(FocusedText(), u"B");
}

TEST_F(InputTest, ARightClickLeavesNoPressOpenUnlessTheLeftButtonHoldsIt) {
  mouse.Click(u"B", PointerButton::kRight);
  mouse.MoveTo(u"C");
  EXPECT_TRUE(c->hovered());
  EXPECT_THAT(b->log, IsEmpty());

  mouse.Down(PointerButton::kRight);
  mouse.Down(PointerButton::kLeft);
  mouse.Up();
  EXPECT_THAT(c->log, Contains("click"));
}

TEST_F(InputTest, APointerFarOffTheScreenIsHeldAScreenAwayAndStillDrags) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  constexpr int kMin = std::numeric_limits<int32_t>::min();
  const struct {
    Point reported;
    Point shown;
  } cases[] = {
      {{-40, 900}, {-40, 900}},
      {{1500, -300}, {1500, -300}},
      {{kMax - 10, kMax - 31}, {2048, 1536}},
      {{kMin, kMin}, {-1024, -768}},
  };
  for (const auto& [reported, shown] : cases) {
    mouse.MoveTo({reported.x, reported.y});
    const CView& icon = GetMainWindow().pointerIcon();
    EXPECT_EQ((Point{icon.x(), icon.y()}), shown) << reported.x << ", " << reported.y;
  }

  Probe& d = Add<Probe>(page(), Bounds(300, 200, 100, 30)).Named(u"D");
  for (const int far : {kMin, kMax}) {
    d.log.clear();
    mouse.MoveTo(u"D");
    mouse.Down();
    mouse.MoveTo({far, 210});
    mouse.Up();
    EXPECT_THAT(d.log, AllOf(Contains("drag"), Not(Contains("click")))) << far;
  }
  mouse.Click(u"C");
  EXPECT_EQ(FocusedText(), u"C");
}

TEST_F(InputTest, TheWheelActsAsTheArrowKeysAndLeavesThePointerWhereItIs) {
  const Rect icon = GetMainWindow().pointerIcon().bounds();
  mouse.device.Queue({5, 5, PointerButton::kWheelDown});
  Settle();
  EXPECT_EQ(FocusedText(), u"B");
  EXPECT_EQ(GetMainWindow().pointerIcon().bounds(), icon);
  mouse.Wheel(-1);
  EXPECT_EQ(FocusedText(), u"A");
}

TEST_F(InputTest, ThePointerIsAHandOnlyOverAControlThatReports) {
  Listen(*b);
  c->SetCallback([](ControlEvent&) {});
  const auto arrow = GetMainWindow().pointerIcon().backgroundImage();
  ASSERT_NE(arrow, nullptr);

  mouse.MoveTo(u"B");
  EXPECT_EQ(GetMainWindow().pointerIcon().backgroundImage(), LoadImage(2561));
  mouse.MoveTo(u"C");
  EXPECT_EQ(GetMainWindow().pointerIcon().backgroundImage(), arrow);

  mouse.MoveTo(u"B");
  b->view().Remove();
  mouse.MoveTo({500, 500});
  EXPECT_EQ(GetMainWindow().pointerIcon().backgroundImage(), arrow);
}

TEST_F(InputTest, KeysQueuedBehindTheFirstAreDroppedUpToAModifierAloneWhichIsNoKey) {
  keyboard.Queue(Key::kDown);
  keyboard.Queue(Key::kDown);
  Settle();
  EXPECT_EQ(FocusedText(), u"B");

  Focus(*a);
  board::InjectKey({.scanCode = efi::ScanCode::kDown});
  board::InjectKey({.toggleState = efi::kKeyStateExposed});
  board::InjectKey({.scanCode = efi::ScanCode::kDown});
  Settle();
  EXPECT_EQ(FocusedText(), u"C");

  auto& reports = Listen(page());
  board::InjectKey({.toggleState = efi::kKeyStateExposed});
  Settle();
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(InputTest, WithoutTheBoardsKeyProtocolKeysComeFromInputExAndWithoutThatFromNowhere) {
  const Handle input = System().consoleInHandle;
  ASSERT_OK(UninstallProtocol(*HandleProtocol<efi::ConsoleKeyProtocol>(input), input));
  Press(Key::kDown);
  EXPECT_EQ(FocusedText(), u"B");

  ASSERT_OK(UninstallProtocol(*HandleProtocol<efi::SimpleTextInputExProtocol>(input), input));
  keyboard.Queue(Key::kDown);
  Settle();
  EXPECT_EQ(FocusedText(), u"B");
}

TEST_F(InputTest, AKeyThatNoControlWantsReachesThePageWithOrWithoutAFocus) {
  auto& reports = Listen(page());
  Press(Key::kEscape);
  GetApplication().ClearFocusGroup();
  Press(u'+');
  EXPECT_THAT(reports, ElementsAre(Reported{ControlEventCode::kClosed}, Reported{KeyEventCode(ControlAction::kPlus)}));
}

TEST_F(InputTest, TheFocusGroupSkipsDisabledMembersAndTakesRunsOfAnyLength) {
  CFocusGroup& group = GetFocusGroup();
  SetState(*c, ControlState::kGrayed);
  Focus(*b);
  EXPECT_EQ(group.Navigate(FocusStep::kNext), nullptr);
  EXPECT_EQ(group.Navigate(FocusStep::kLast), &c->view());
  EXPECT_EQ(group.Navigate(FocusStep::kLastEnabled), &b->view());

  std::vector<CView*> run;
  for (int i = 0; i < 30; ++i) run.push_back(&Create<Probe>(page().contentView()).view());
  group.InsertRun(b->view(), run);
  EXPECT_EQ(group.Navigate(FocusStep::kNext), run.front());
  std::ranges::reverse(run);
  group.Reorder(run);
  EXPECT_EQ(group.Navigate(FocusStep::kNext), run.front());

  group.SetActive(run[7]);
  group.RemoveRun(b->view(), run);
  EXPECT_EQ(group.active(), nullptr);
  EXPECT_EQ(group.EnsureActive(), &a->view());
}

TEST_F(InputTest, AControlMayRemoveItselfOrItsPageInItsOwnCallback) {
  b->SetCallback([&](ControlEvent&) { b->view().Remove(); });
  mouse.Click(u"B");
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"A", u"C"));
  EXPECT_EQ(GetFocusGroup().active(), nullptr);

  const WidgetRef<Probe> weak{c};
  c->SetCallback([&](ControlEvent&) { page().view().Remove(); });
  Focus(*c);
  Press(Key::kEnter, Key::kDown);
  mouse.Click({10, 90});
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
}

TEST_F(InputTest, AControlOutlivesItsRemovalDuringTheModalLoopThatItsCallbackRuns) {
  bool done = false;
  bool returned = false;
  a->SetCallback([&](ControlEvent&) {
    GetApplication().SetKeyboardFocus(&b->view());
    GetApplication().RunModalLoop(done);
    returned = a->view().removed();
  });
  b->SetCallback([&](ControlEvent&) { a->view().Remove(); });
  c->SetCallback([&](ControlEvent&) { done = true; });

  mouse.Click(u"A");
  Press(Key::kEnter, Key::kDown);
  EXPECT_FALSE(returned);
  Press(Key::kEnter);
  EXPECT_TRUE(returned);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"B", u"C"));
}

TEST_F(InputTest, ElementsCanBeMovedResizedAndFlung) {
  CView& view = c->view();
  c->SetDragMode(DragMode::kMove);
  mouse.Drag({10, 90}, {210, 290});
  EXPECT_EQ(view.bounds(), Rect::At(200, 280, 100, 30));
  c->SetDragMode(DragMode::kResize);
  mouse.Drag({210, 290}, {240, 310});
  EXPECT_EQ(view.bounds(), Rect::At(200, 280, 130, 50));

  // Slowing by 1400 pixels a second each second, it glides on for speed squared over 2800.
  c->SetDragMode(DragMode::kKinetic);
  mouse.MoveTo({210, 290});
  mouse.Down();
  mouse.MoveTo({230, 290});
  const Milliseconds start = ClockMs();
  for (int step = 2; step <= 6; ++step) mouse.MoveTo({210 + 20 * step, 290});
  const double speed = 100 / std::chrono::duration<double>{ClockMs() - start}.count();
  mouse.Up();
  Settle(1s);
  EXPECT_NEAR(view.x(), 200 + 120 + speed * speed / 2800, 5);
  EXPECT_EQ(view.y(), 280);
}

TEST_F(GuiTest, AFlingOfJerksAcrossAWideScreenGlidesToAPosition) {
  // Jumps across the pointer's whole reach, each in a single pass, with the way back taken slowly: the speed on
  // release is the greatest that a driver can make, and so is its glide.
  OpenScreen(7680, 1080);
  Probe& probe = Add<Probe>(page(), Bounds(100, 100, 100, 30));
  probe.SetDragMode(DragMode::kKinetic);
  mouse.MoveTo(probe.view());
  mouse.Down();
  mouse.settleTime = 0ms;
  for (int jump = 0; jump < 3; ++jump) {
    Settle(100ms);
    mouse.MoveTo({-7680, 115});
    mouse.MoveTo({15360, 115});
  }
  mouse.Up();
  Settle(2s);
  EXPECT_GT(probe.view().x(), 15360);
  EXPECT_LE(probe.view().x(), 1 << 24);
}

}  // namespace
}  // namespace zorv::test
