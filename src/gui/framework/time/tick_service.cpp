#include "gui/framework/time/tick_service.h"

#include "base/singleton.h"

namespace zorv::gui {

CTickService& GetTickService() { return Singleton<CTickService>(); }

void CTickService::Restart() { lastTick_ = ClockMs(); }

void CTickService::RunDueTicks() {
  // A tick may run a modal loop, which takes its ticks from the same account.
  for (const Milliseconds now = ClockMs(); now - lastTick_ >= kPeriod;) {
    lastTick_ += kPeriod;
    countdowns_.ForEach([](Countdown& countdown) { countdown.Tick(); });
  }
}

Countdown::Countdown(int ticks, std::function<void()> onExpiry)
    : onExpiry_(std::move(onExpiry)), period_(ticks), remaining_(ticks) {
  GetTickService().countdowns_.Add(*this);
}

Countdown::Countdown(CView& owner, int ticks, std::function<void()> onExpiry) : Countdown(ticks, std::move(onExpiry)) {
  owner_ = ViewRef{&owner};
}

Countdown::~Countdown() { GetTickService().countdowns_.Remove(*this); }

void Countdown::Tick() {
  if (period_ <= 0 || (owner_ && !*owner_) || --remaining_ > 0) return;
  remaining_ = period_;
  // The function may destroy the countdown.
  const std::function<void()> onExpiry = onExpiry_;
  onExpiry();
}

}  // namespace zorv::gui
