// Byte access to the registers of the hardware-monitor chip, and the map of those that control the fans.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct FanChipRegisterProtocol {
  static constexpr Guid kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* reserved[4];
  Status(EFIAPI* Read)(uint8_t bank, uint8_t index, uint8_t* value);
  Status(EFIAPI* Write)(uint8_t bank, uint8_t index, uint8_t value);
};
static_assert(offsetof(FanChipRegisterProtocol, Read) == 32 && sizeof(FanChipRegisterProtocol) == 48);

namespace fan_chip {

// The chip's fan outputs.
enum class Output : uint8_t { kCpu = 1, kChassis = 2 };

struct Register {
  uint8_t bank;
  uint8_t index;
};

// An output's register; `first` and `stride` say where the first output has it and how far on the second.
struct OutputRegister {
  uint8_t bank;
  uint8_t first;
  uint8_t stride;

  constexpr Register Of(Output output) const {
    return {bank, static_cast<uint8_t>(first + stride * (static_cast<int>(output) - 1))};
  }
};

// An output runs at the start duty up to the start temperature, climbs by the slope from there, and runs at full duty
// from the full temperature on. Below the stop temperature it is off.
inline constexpr OutputRegister kStopTemperature{0, 0x60, 8};
inline constexpr OutputRegister kStartTemperature{0, 0x61, 8};
inline constexpr OutputRegister kFullTemperature{0, 0x62, 8};
inline constexpr OutputRegister kStartDuty{0, 0x63, 8};
inline constexpr OutputRegister kSlope{0, 0x64, 8};
inline constexpr OutputRegister kHysteresis{0, 0x65, 8};
inline constexpr OutputRegister kMode{0, 0x15, 1};

// Above the temperature of a bend that is switched on, its increment adds to the slope. Setup uses the first of three.
inline constexpr OutputRegister kBendTemperature{2, 0x10, 16};
inline constexpr OutputRegister kBendIncrement{2, 0x11, 16};
inline constexpr OutputRegister kBendHysteresis{2, 0x13, 16};
inline constexpr OutputRegister kSecondBendIncrement{2, 0x15, 16};
inline constexpr OutputRegister kThirdBendIncrement{2, 0x19, 16};

inline constexpr Register kControl{0, 0x0A};

inline constexpr uint8_t kNeverStop = 0x80;  // -128 degrees.
inline constexpr uint8_t kAutomatic = 0x80;  // In kMode.
inline constexpr uint8_t kBendOn = 0x80;     // In an increment, whose other bits add modulo 128.
inline constexpr uint8_t kReload = 0x80;     // Pulsed in kControl.

// A slope counts eighths of a duty step for each degree.
inline constexpr uint8_t kSlopeMask = 0x7F;
inline constexpr int kSlopeScale = 8;

// Two memory-mapped registers of the board decide whether the chassis fan's header is driven by voltage or by pulses.
inline constexpr uint64_t kHeaderModeAddress = 0xFEC30000;
inline constexpr uint64_t kHeaderVoltageAddress = 0xFEC30008;
inline constexpr uint32_t kChassisHeaderBit = 1 << 3;

}  // namespace fan_chip
}  // namespace zorv::efi
