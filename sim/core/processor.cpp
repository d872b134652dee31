#include "sim/core/processor.h"

#include "sim/core/events.h"
#include "sim/machine.h"

namespace zorv::sim {
namespace {

// Firmware that runs this far past the time it was given waits for something that will never come.
constexpr Duration kPatience = 20min;

Duration Now() { return The<Events>().now(); }

}  // namespace

void Processor::Start(std::function<void()> code) {
  if (state_ == State::kReset || state_ == State::kHalted) Fatal("starting code after a reset or halt");
  queued_.push_back(std::move(code));
  if (!fiber_) {
    fiber_ = std::make_unique<Fiber>([this] {
      for (;; fiber_->Yield()) {
        RunQueuedCode();
        state_ = State::kReturned;
      }
    });
  }
  state_ = State::kRunning;
  RunUntil([this] { return queued_.empty(); });
}

void Processor::RunQueuedCode() {
  while (!queued_.empty()) {
    const std::function<void()> code = std::move(queued_.front());
    queued_.pop_front();
    code();
  }
}

bool Processor::RunUntil(const std::function<bool()>& done, Duration limit) {
  if (onFiber()) Fatal("firmware code cannot wait for itself");
  deadline_ = Now() + limit;
  if (state_ == State::kRunning && !done()) {
    done_ = done;
    fiber_->Resume();
  }
  return done();
}

void Processor::RunFor(Duration time) {
  RunUntil([] { return false; }, time);
  if (state_ == State::kReturned && Now() < deadline_) The<Events>().Idle(deadline_ - Now());
}

Processor::State Processor::RunToEnd(Duration limit) {
  RunUntil([] { return false; }, limit);
  return state_;
}

void Processor::OnIdle() {
  if (!onFiber()) return;
  if (Now() >= deadline_ || done_()) fiber_->Yield();
  RunQueuedCode();
}

void Processor::CheckWatchdog() const {
  if (Now() > deadline_ + kPatience) Fatal("the firmware waits for ever");
}

void Processor::Reset(std::optional<efi::ResetType> type) {
  resetType_ = type;
  Stop(State::kReset);
}

void Processor::Stop(State state) {
  if (!onFiber()) Fatal("a reset or halt in code that Processor::Start did not start");
  state_ = state;
  for (;;) fiber_->Yield();
}

}  // namespace zorv::sim
