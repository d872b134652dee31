// Spans of time, written with the standard literals: 100ms, 5s.
#pragma once

#include <chrono>
#include <cstdint>

namespace zorv {

// Counts in the unit of UEFI's timers, 100 nanoseconds.
using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

using namespace std::chrono_literals;

}  // namespace zorv
