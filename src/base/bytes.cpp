#include "base/bytes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/cpu.h"

namespace zorv {

size_t CopyBytes(MutableByteSpan to, ByteSpan from) {
  const size_t count = std::min(to.size(), from.size());
  if (count != 0) std::memmove(to.data(), from.data(), count);
  return count;
}

bool SameBytes(ByteSpan a, ByteSpan b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

uint64_t LoadNumber(ByteSpan bytes) {
  uint64_t value = 0;
  CopyBytes(MutableBytesOf(value), bytes);
  return value;
}

void StoreNumber(MutableByteSpan bytes, uint64_t value) { Wipe(bytes.subspan(CopyBytes(bytes, BytesOf(value)))); }

void Wipe(MutableByteSpan bytes) {
  std::fill_n(bytes.data(), bytes.size(), uint8_t{0});
  asm volatile("" : : "r"(bytes.data()) : "memory");
}

[[gnu::noinline]] void WipeStackBelow() {
  // Deeper than the hashes and drivers go under a password check, and far less than any stack we run on.
  constexpr size_t kDepth = size_t{16} << 10;
  std::array<uint8_t, kDepth> below;
  Wipe(below);
  // Copies and compares leave pieces of what they moved in the vector registers, and every interrupt saves those on
  // the stack again.
  cpu::ClearVectorRegisters();
}

}  // namespace zorv
