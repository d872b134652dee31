// The clock and what runs on it.
#include "base/event.h"
#include "gui/framework/time/animation.h"
#include "gui/framework/time/deferred_call.h"
#include "gui/framework/time/tick_service.h"
#include "tests/support/gui/gui_test.h"

namespace zorv::test {
namespace {

using namespace gui;

class TimeTest : public GuiTest {
 protected:
  void SetUp() override { OpenScreen(320, 200); }
};

TEST(ClockTest, ConvertsAnyCounterValue) {
  EXPECT_EQ(TicksToTime(16'500'000'000, 3'000'000'000), 5500ms);
  // The count is 1.5 times 2^40 ticks. Scaled to nanoseconds before dividing, even the half-second
  // remainder would need 2^39 times 10^9, more than 64 bits hold.
  EXPECT_EQ(TicksToTime(uint64_t{3} << 39, uint64_t{1} << 40), 1500ms);
}

TEST_F(TimeTest, AnimationsEaseEndAndTurn) {
  double cubic = -1, pingPong = -1;
  int ends = 0;
  CAnimation once{page().view(), {100ms, Easing::kCubic, Repeat::kOnce, [&](double p) { cubic = p; }, [&] { ++ends; }}};
  CAnimation forever{page().view(), {200ms, Easing::kLinear, Repeat::kPingPong, [&](double p) { pingPong = p; }}};
  once.Start();
  forever.Start();

  Settle(50ms);
  // Half of the 100 ms have passed, and 0.5 cubed is 0.125.
  EXPECT_NEAR(cubic, 0.125, 0.03);
  Settle(200ms);
  EXPECT_EQ(cubic, 1);
  EXPECT_EQ(ends, 1);
  // At 250 ms the 200 ms run has turned and is a quarter of the way back from 1.
  EXPECT_NEAR(pingPong, 0.75, 0.03);

  page().view().Remove();
  // A further step would overwrite this -1, so it survives only if removing the view stopped the
  // animation, whose object still lives.
  pingPong = -1;
  Settle();
  EXPECT_EQ(pingPong, -1);
}

TEST_F(TimeTest, AnimationsStartedTogetherStayInStepWhenOneIsSlowToDraw) {
  double slow = -1;
  int steps = 0, outOfStep = 0;
  CAnimation first{page().view(), {.duration = 100ms, .onStep = [&](double p) {
                                     slow = p;
                                     // The stall falls between the two steps of one tick. If each
                                     // animation read the clock itself, the second would be 30 ms,
                                     // or 0.3, ahead.
                                     Stall(30ms);
                                   }}};
  CAnimation second{page().view(), {.duration = 100ms, .onStep = [&](double p) {
                                      ++steps;
                                      outOfStep += p != slow;
                                    }}};
  first.Start();
  second.Start();
  Settle(200ms);
  EXPECT_GT(steps, 2);
  EXPECT_EQ(outOfStep, 0);
}

TEST_F(TimeTest, CountdownsCatchUpAfterALongHandlerAndMayEndThemselves) {
  int tenths = 0, seconds = 0;
  const Countdown everyTenth{1, [&] { ++tenths; }};
  const Countdown everySecond{page().view(), 10, [&] { ++seconds; }};
  std::optional<Countdown> slow;
  slow.emplace(1, [&] {
    // The countdown destroys itself inside its own handler, then blocks for 1.5 s. The other two
    // must make up what they missed to reach 20 and 2.
    slow.reset();
    Stall(1500ms);
  });
  Settle(2s);
  EXPECT_EQ(tenths, 20);
  EXPECT_EQ(seconds, 2);

  page().view().Remove();
  Settle(2s);
  EXPECT_EQ(seconds, 2);
}

TEST_F(TimeTest, PendingCallsRunNewestFirstAndThoseMarkedBehindTheWalkInTheNext) {
  std::vector<int> order;
  std::optional<CDeferredCall> one, two, three;
  // Each wakes another until four have run.
  const auto run = [&](int id, std::optional<CDeferredCall>& next) {
    // The id is copied because the parameter ends with this call, while next refers to the
    // caller's optional, which may be filled later.
    return [&, id] {
      order.push_back(id);
      if (order.size() < 4) next->MarkPending();
    };
  };
  one.emplace(page().view(), run(1, three));
  two.emplace(page().view(), [&] { order.push_back(2); });
  three.emplace(page().view(), run(3, one));
  one->MarkPending();
  two->MarkPending();
  one->MarkPending();
  Settle();
  // Marking one again neither repeats it nor moves it before two. Then 1 wakes 3, and 3 wakes 1,
  // where the count reaches four and the chain stops.
  EXPECT_THAT(order, ElementsAre(2, 1, 3, 1));

  // A call that an earlier one destroys on the way does not run.
  order.clear();
  std::optional<CDeferredCall> other, doomed, killer;
  other.emplace(page().view(), [&] { order.push_back(3); });
  doomed.emplace(page().view(), [&] { order.push_back(1); });
  killer.emplace(page().view(), [&] {
    order.push_back(2);
    doomed.reset();
  });
  other->MarkPending();
  doomed->MarkPending();
  killer->MarkPending();
  Settle();
  EXPECT_THAT(order, ElementsAre(2, 3));
}

TEST_F(TimeTest, CallsThatKeepMakingEachOtherPendingLeaveTheKeyboardWorking) {
  std::optional<CDeferredCall> ping, pong;
  int runs = 0;
  ping.emplace(page().view(), [&] {
    ++runs;
    pong->MarkPending();
  });
  pong.emplace(page().view(), [&] {
    ++runs;
    ping->MarkPending();
  });
  ping->MarkPending();
  auto& reports = Listen(page());
  Press(u'+');
  EXPECT_THAT(reports, ElementsAre(Reported{KeyEventCode(ControlAction::kPlus)}));
  // The two calls never stop waking each other, so the key must get its turn between passes.
  EXPECT_GT(runs, 2);
}

TEST_F(TimeTest, AListenerRunsOnceAPassForEventsThatShareABitWithItsMask) {
  CView& view = page().view().AddChild();
  int runs = 0;
  view.AddListener(kXChanged, [&] { ++runs; });
  view.SetX(1);
  view.SetX(2);
  Settle();
  EXPECT_EQ(runs, 1);
  view.SetY(1);
  Settle();
  EXPECT_EQ(runs, 1);
  // This sets off the listener though x stays the same, so its event shares a bit with kXChanged.
  view.BringToFront();
  Settle();
  EXPECT_EQ(runs, 2);
  view.SetX(3);
  // The change of x is still pending here, and the removal drops it.
  view.Remove();
  Settle();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace zorv::test
