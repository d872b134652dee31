// Periodic calls, counted in ticks of 100 ms.
#pragma once

#include <functional>
#include <optional>

#include "gui/framework/time/clock.h"
#include "gui/framework/time/roster.h"
#include "gui/framework/view/view_ref.h"

namespace zorv::gui {

// Calls a function after every so many ticks, for as long as it lives.
class Countdown {
 public:
  Countdown(int ticks, std::function<void()> onExpiry);
  // Falls silent when the owner leaves the tree.
  Countdown(CView& owner, int ticks, std::function<void()> onExpiry);
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;
  ~Countdown();

 private:
  friend class CTickService;

  void Tick();

  std::optional<ViewRef> owner_;
  std::function<void()> onExpiry_;
  int period_;
  int remaining_;
};

class CTickService {
 public:
  static constexpr Milliseconds kPeriod{100};

  // Forgets the ticks that fell due while no loop was running.
  void Restart();
  // Catches up on missed periods and keeps the phase.
  void RunDueTicks();

 private:
  friend class Countdown;

  Roster<Countdown> countdowns_;
  Milliseconds lastTick_ = ClockMs();
};

CTickService& GetTickService();

}  // namespace zorv::gui
