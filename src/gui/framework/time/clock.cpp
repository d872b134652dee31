#include "gui/framework/time/clock.h"

#include <algorithm>
#include <bit>

#include "base/cpu.h"
#include "base/event.h"

namespace zorv::gui {
namespace {

constexpr Milliseconds kCalibrationTime = 1ms;
constexpr uint64_t kNanosecondsPerSecond = std::nano::den;
// A number of this many bits can be multiplied by a billion.
constexpr int kSafeBits = 34;

uint64_t MeasureFrequency() {
  const uint64_t start = cpu::ReadTimeStamp();
  Stall(kCalibrationTime);
  return std::max<uint64_t>(cpu::ReadTimeStamp() - start, 1) * (1s / kCalibrationTime);
}

}  // namespace

uint64_t TscFrequency() {
  static const uint64_t frequency = MeasureFrequency();
  return frequency;
}

std::chrono::nanoseconds TicksToTime(uint64_t ticks, uint64_t frequency) {
  const uint64_t rest = ticks % frequency;
  const int shift = std::max(0, static_cast<int>(std::bit_width(rest)) - kSafeBits);
  const uint64_t fraction = (rest >> shift) * kNanosecondsPerSecond / (frequency >> shift);
  return std::chrono::nanoseconds{ticks / frequency * kNanosecondsPerSecond + fraction};
}

std::chrono::nanoseconds ClockNs() {
  const uint64_t frequency = TscFrequency();
  return TicksToTime(cpu::ReadTimeStamp(), frequency);
}

Milliseconds ClockMs() { return std::chrono::duration_cast<Milliseconds>(ClockNs()); }

}  // namespace zorv::gui
