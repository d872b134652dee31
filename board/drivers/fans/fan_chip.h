// The fan control of the board's simulated hardware-monitor chip: its registers, and the duty that they call for.
#pragma once

#include <array>
#include <optional>

#include "uefi/board/fan_chip_register.h"

namespace zorv::board {

class FanChip {
 public:
  Status Read(efi::fan_chip::Register where, uint8_t& value) const;
  Status Write(efi::fan_chip::Register where, uint8_t value);

  // Of 255. Nothing for an output that has not been programmed.
  std::optional<int> DutyAt(efi::fan_chip::Output output, int degrees) const;

 private:
  static constexpr size_t kBanks = 3;

  // Nothing in a register that was never written, which reads as 0.
  std::array<std::array<std::optional<uint8_t>, 256>, kBanks> registers_;
};

}  // namespace zorv::board
