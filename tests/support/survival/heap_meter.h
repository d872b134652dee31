// On the board `new` and `malloc` take pool memory too; in the simulator they and the pool share the process's heap.
// So the heap is what to measure. It also holds the simulator's own data, which makes a figure too high, never too low.
#pragma once

#include <cstddef>

namespace zorv::test {

size_t HeapInUse();

}  // namespace zorv::test
