// The clocks, voltages and timings that the board runs with in this boot.
#pragma once

#include <cstdint>

namespace zorv::board {

struct DramTimings {
  uint8_t casLatency;
  uint8_t rasToCas;
  uint8_t rasPrecharge;
  uint8_t rasActive;
};

struct OperatingPoint {
  uint32_t ratio;
  uint32_t memoryMhz;
  int32_t coreMillivolts;
  int32_t dramMillivolts;
  DramTimings timings;
};

// Follows the overclocking settings as they were stored when it is first asked.
const OperatingPoint& GetOperatingPoint();

}  // namespace zorv::board
