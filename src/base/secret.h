// A password in the clear. Unlike a Text it leaves no copy behind: every block it ever used is wiped when released.
#pragma once

#include <memory>
#include <vector>

#include "base/assert.h"
#include "base/memory.h"
#include "base/text.h"

namespace zorv {

template <typename T>
struct WipingAllocator {
  using value_type = T;

  WipingAllocator() = default;
  template <typename U>
  WipingAllocator(const WipingAllocator<U>&) {}

  // Straight from the pool, as `new` takes it on the board, so that a look at the pool finds every secret.
  T* allocate(size_t count) {
    size_t size = 0;
    void* block = __builtin_mul_overflow(count, sizeof(T), &size) ? nullptr : MemAlloc(size);
    if (!block) AssertionFailed("out of memory", __FILE__, __LINE__);
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t count) {
    Wipe({reinterpret_cast<uint8_t*>(block), count * sizeof(T)});
    MemFree(block);
  }
  bool operator==(const WipingAllocator&) const = default;
};

// A password in the byte form that a drive, a variable or a packet wants.
using SecretBytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;
// A password as typed, or any text that must not outlive its use.
using SecretText = std::vector<char16_t, WipingAllocator<char16_t>>;

class Secret {
 public:
  Secret() = default;
  explicit Secret(TextView text) : characters_(text.begin(), text.end()) {}

  TextView view() const { return {characters_.data(), characters_.size()}; }
  size_t size() const { return characters_.size(); }
  bool empty() const { return characters_.empty(); }
  bool operator==(const Secret&) const = default;

  void Append(char16_t c) { characters_.push_back(c); }
  void RemoveLast() {
    if (empty()) return;
    Wipe(MutableBytesOf(characters_.back()));
    characters_.pop_back();
  }
  void Clear() { *this = Secret{}; }
  void ToUpper() {
    for (char16_t& c : characters_) c = AsciiUpper(c);
  }

 private:
  SecretText characters_;
};

}  // namespace zorv
