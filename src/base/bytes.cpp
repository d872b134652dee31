#include "base/bytes.h"

#include <algorithm>
#include <array>
#include <cstring>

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
#if defined(__x86_64__)
  asm volatile(
      "pxor %%xmm0, %%xmm0\n pxor %%xmm1, %%xmm1\n pxor %%xmm2, %%xmm2\n pxor %%xmm3, %%xmm3\n"
      "pxor %%xmm4, %%xmm4\n pxor %%xmm5, %%xmm5\n pxor %%xmm6, %%xmm6\n pxor %%xmm7, %%xmm7\n"
      "pxor %%xmm8, %%xmm8\n pxor %%xmm9, %%xmm9\n pxor %%xmm10, %%xmm10\n pxor %%xmm11, %%xmm11\n"
      "pxor %%xmm12, %%xmm12\n pxor %%xmm13, %%xmm13\n pxor %%xmm14, %%xmm14\n pxor %%xmm15, %%xmm15\n"
      :
      :
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12",
        "xmm13", "xmm14", "xmm15");
#endif
}

}  // namespace zorv
