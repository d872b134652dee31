// Where the board maps PCI configuration space into memory, and the processor's own functions in it.
#pragma once

#include <cstdint>

namespace zorv::efi {

// Of a function on bus 0.
constexpr uint64_t ConfigSpaceOf(uint8_t device, uint8_t function) {
  return 0xF8000000 + (uint64_t{device} << 15 | uint64_t{function} << 12);
}

inline constexpr uint64_t kHostBridgeRegisters = ConfigSpaceOf(0, 0);
inline constexpr uint64_t kAddressMapRegisters = ConfigSpaceOf(24, 1);
inline constexpr uint64_t kDramRegisters = ConfigSpaceOf(24, 2);

}  // namespace zorv::efi
