// RFC 1661's restart timer, which repeats a request that has had no answer.
#pragma once

#include <functional>

#include "base/event.h"

namespace zorv::net {

// Calls back once, a while after each Start. A peer that drops packets, or starts listening late, is answered by it.
class RestartTimer {
 public:
  static constexpr Duration kPeriod = 3s;

  explicit RestartTimer(std::function<void()> onExpiry) : onExpiry_(std::move(onExpiry)) {}
  RestartTimer(const RestartTimer&) = delete;

  // Again from now, if it runs.
  void Start();
  void Stop();

 private:
  std::function<void()> onExpiry_;
  Event event_;
};

}  // namespace zorv::net
