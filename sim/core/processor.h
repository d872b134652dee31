// Runs firmware code on a stack of its own, so that a test can let it run up to a wait, look, press a key and go on.
// Code that always returns can also be called straight from the test.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "base/duration.h"
#include "sim/core/fiber.h"
#include "uefi/runtime_services.h"

namespace zorv::sim {

class Processor {
 public:
  enum class State { kReturned, kRunning, kReset, kHalted };

  // Runs `code` up to its first wait. While other code is running, `code` interrupts that at the wait it is in.
  void Start(std::function<void()> code);

  // Returns whether `done` came true, which is asked at every wait, before `limit` has passed or the code has ended.
  bool RunUntil(const std::function<bool()>& done, Duration limit = 60s);
  void RunFor(Duration time);
  // Returns kRunning when the code has not ended within `limit`.
  State RunToEnd(Duration limit = 120s);

  State state() const { return state_; }
  // Set when ResetSystem was called.
  std::optional<efi::ResetType> resetType() const { return resetType_; }
  size_t DeepestStackUse() const { return fiber_ ? fiber_->DeepestStackUse() : 0; }
  bool StackHolds(std::span<const uint8_t> pattern) const { return fiber_ && fiber_->StackHolds(pattern); }

  [[noreturn]] void Reset(std::optional<efi::ResetType> type);
  [[noreturn]] void Halt() { Stop(State::kHalted); }
  void OnIdle();
  void CheckWatchdog() const;

 private:
  bool onFiber() const { return fiber_ && fiber_->isCurrent(); }
  void RunQueuedCode();
  [[noreturn]] void Stop(State state);

  std::unique_ptr<Fiber> fiber_;
  std::deque<std::function<void()>> queued_;
  State state_ = State::kReturned;
  std::optional<efi::ResetType> resetType_;
  std::function<bool()> done_;
  Duration deadline_{};
};

}  // namespace zorv::sim
