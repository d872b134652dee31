#include "update/net/completion.h"

#include "base/cpu.h"

namespace zorv::net {

Status WaitUntil(const std::function<bool()>& done, Duration limit) {
  if (done()) return Status::kSuccess;
  bool expired = false;
  const Event timer = TRY(Event::After(limit, [&expired] { expired = true; }));
  while (!done()) {
    if (expired) return Status::kTimeout;
    cpu::Pause();
  }
  return Status::kSuccess;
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
