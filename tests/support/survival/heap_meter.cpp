/*
 * Asks the allocator in use, which is AddressSanitizer's own under that sanitizer and glibc's
 * otherwise.
 */
#include "tests/support/survival/heap_meter.h"

#include <malloc.h>
#include <sanitizer/allocator_interface.h>

namespace zorv::test {

size_t HeapInUse() {
#if __has_feature(address_sanitizer)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that glibc maps directly are missing from the first figure.
  return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace zorv::test
