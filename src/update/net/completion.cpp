#include "update/net/completion.h"

#include "base/cpu.h"
#include "base/debug.h"

namespace zorv::net {
namespace {

CancelableWaits*& Innermost() {
  static CancelableWaits* innermost = nullptr;
  return innermost;
}

bool Cancelled() { return Innermost() && Innermost()->Check(); }

}  // namespace

Status WaitUntil(const std::function<bool()>& done, Duration limit) {
  if (Cancelled()) return Status::kAborted;
  if (done()) return Status::kSuccess;
  // Inside an event's callback neither the time limit nor the token events of the network can come, so such a wait
  // would never end. The firmware refuses WaitForEvent there too.
  if (CurrentTpl() > efi::Tpl::kApplication) {
    DebugPrint("Wait refused above the application level\n");
    return Status::kUnsupported;
  }
  bool expired = false;
  const Event timer = TRY(Event::After(limit, [&expired] { expired = true; }));
  while (!done()) {
    if (expired) return Status::kTimeout;
    if (Cancelled()) return Status::kAborted;
    cpu::Pause();
  }
  return Status::kSuccess;
}

CancelableWaits::CancelableWaits(std::function<bool()> wanted, bool heedsOuter)
    : wanted_(std::move(wanted)), heedsOuter_(heedsOuter), outer_(std::exchange(Innermost(), this)) {}

CancelableWaits::~CancelableWaits() { Innermost() = outer_; }

bool CancelableWaits::Check() {
  if (!cancelled_ && ((heedsOuter_ && outer_ && outer_->Check()) || wanted_())) cancelled_ = true;
  return cancelled_;
}

Status Completion::Create() {
  event_ = TRY(Event::Create([this] { done_ = true; }));
  return Status::kSuccess;
}

void Completion::Arm(efi::CompletionToken& token) {
  done_ = false;
  token.event = event();
  token.status = Status::kNotReady;
}

}  // namespace zorv::net
