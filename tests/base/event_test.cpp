#include "base/event.h"

#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using EventTest = MachineTest;

TEST_F(EventTest, ACallbackMayCloseItsOwnEvent) {
  Event timer;
  const auto calls = std::make_shared<int>();
  timer = *Event::Every(10ms, [&timer, calls] {
    timer.Close();
    ++*calls;
  });
  Stall(100ms);
  EXPECT_EQ(*calls, 1);
  EXPECT_EQ(events.openEvents(), 0);
}

TEST_F(EventTest, ANamedEventReachesItsListenerWhileItIsInstalled) {
  constexpr Guid kName = "0F0E0D0C-0B0A-0908-0706-050403020100"_guid;
  Event listener;
  Handle seen = nullptr;
  listener = *Event::OnProtocol(kName, [&] { seen = listener.NextNotifiedHandle(); });
  EfiLibNamedEventSignal(kName);
  EXPECT_NE(seen, nullptr);
  EXPECT_THAT(handles.ProtocolsOn(seen), IsEmpty());
}

}  // namespace
}  // namespace zorv::test
