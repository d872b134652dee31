// A second stack on which a function runs until it hands control back, in a way that ASan can follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace zorv::sim {

class Fiber {
 public:
  explicit Fiber(std::function<void()> body);
  Fiber(const Fiber&) = delete;

  // Runs the body until it yields. It must not return.
  void Resume();
  // Called by the body.
  void Yield();

  bool isCurrent() const { return current_; }
  size_t DeepestStackUse() const;
  // Anywhere on the stack, in live frames or in those of calls that have returned.
  bool StackHolds(std::span<const uint8_t> pattern) const;

 private:
  static void Enter(Fiber* self);

  std::function<void()> body_;
  // Never unmapped: a firmware that was reset leaves its frames behind, and objects on them may still be referred to.
  uint8_t* stack_;
  void* suspendedAt_;
  const void* callerStack_ = nullptr;
  size_t callerStackSize_ = 0;
  bool current_ = false;
};

}  // namespace zorv::sim
