// The clock of the graphical setup, derived from the processor's time-stamp counter.
#pragma once

#include <chrono>
#include <cstdint>

namespace zorv::gui {

using Milliseconds = std::chrono::milliseconds;

// Ticks per second, measured on the first call.
uint64_t TscFrequency();
// No intermediate product overflows.
std::chrono::nanoseconds TicksToTime(uint64_t ticks, uint64_t frequency);

std::chrono::nanoseconds ClockNs();
Milliseconds ClockMs();

}  // namespace zorv::gui
