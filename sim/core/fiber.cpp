#include "sim/core/fiber.h"

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>

#include "sim/machine.h"

namespace zorv::sim {
namespace {

constexpr size_t kStackSize = size_t{16} << 20;
constexpr size_t kCalleeSavedRegisters = 6;

// Exchanges the stack pointer with `*other`. `argument` is left where a new stack's first function finds its own.
[[gnu::naked, gnu::noinline]] void SwapStacks(void* /*argument*/, void** /*other*/) {
  asm("push %rbp; push %rbx; push %r12; push %r13; push %r14; push %r15;"
      "xchg %rsp, (%rsi);"
      "pop %r15; pop %r14; pop %r13; pop %r12; pop %rbx; pop %rbp;"
      "ret");
}

#if __has_feature(address_sanitizer)
constexpr auto BeginSwitch = __sanitizer_start_switch_fiber;
constexpr auto EndSwitch = __sanitizer_finish_switch_fiber;
#else
void BeginSwitch(void**, const void*, size_t) {}
void EndSwitch(void*, const void**, size_t*) {}
#endif

}  // namespace

Fiber::Fiber(std::function<void()> body)
    : body_(std::move(body)),
      stack_(static_cast<uint8_t*>(
          mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
  if (stack_ == MAP_FAILED) Fatal("no memory for a stack");
  // As if Enter had been called, with a null return address, and SwapStacks were about to return into it.
  void** entry = reinterpret_cast<void**>(stack_ + kStackSize) - 2;
  *entry = reinterpret_cast<void*>(Enter);
  suspendedAt_ = entry - kCalleeSavedRegisters;
}

void Fiber::Enter(Fiber* self) {
  EndSwitch(nullptr, &self->callerStack_, &self->callerStackSize_);
  self->body_();
  Fatal("a fiber's body returned");
}

void Fiber::Resume() {
  void* sanitizerState = nullptr;
  current_ = true;
  BeginSwitch(&sanitizerState, stack_, kStackSize);
  SwapStacks(this, &suspendedAt_);
  EndSwitch(sanitizerState, nullptr, nullptr);
  current_ = false;
}

void Fiber::Yield() {
  void* sanitizerState = nullptr;
  BeginSwitch(&sanitizerState, callerStack_, callerStackSize_);
  SwapStacks(this, &suspendedAt_);
  EndSwitch(sanitizerState, &callerStack_, &callerStackSize_);
}

[[clang::no_sanitize("address")]] size_t Fiber::DeepestStackUse() const {
  const auto* words = reinterpret_cast<const uint64_t*>(stack_);
  size_t untouched = 0;
  while (words[untouched] == 0) ++untouched;
  return kStackSize - untouched * sizeof *words;
}

[[clang::no_sanitize("address")]] bool Fiber::StackHolds(std::span<const uint8_t> pattern) const {
  if (pattern.empty()) return false;
  const uint8_t* end = stack_ + kStackSize;
  for (const uint8_t* at = stack_; at + pattern.size() <= end; ++at) {
    // Byte by byte: a library compare would be checked against the stack's poisoned gaps.
    size_t matched = 0;
    while (matched < pattern.size() && at[matched] == pattern[matched]) ++matched;
    if (matched == pattern.size()) return true;
  }
  return false;
}

}  // namespace zorv::sim
