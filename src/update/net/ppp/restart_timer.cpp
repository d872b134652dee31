#include "update/net/ppp/restart_timer.h"

#include "base/debug.h"

namespace zorv::net {

void RestartTimer::Start() {
  if (!event_) {
    Result<Event> made = Event::Create([this] { onExpiry_(); });
    if (!made) return DebugPrint("PPP restart timer = %r\n", made.status());
    event_ = *std::move(made);
  }
  IgnoreError(event_.SetTimer(efi::TimerDelay::kRelative, kPeriod));
}

void RestartTimer::Stop() {
  if (event_) IgnoreError(event_.SetTimer(efi::TimerDelay::kCancel));
}

}  // namespace zorv::net
