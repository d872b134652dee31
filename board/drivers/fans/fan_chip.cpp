#include "board/drivers/fans/fan_chip.h"

#include <algorithm>

namespace zorv::board {

using namespace efi::fan_chip;

Status FanChip::Read(Register where, uint8_t& value) const {
  if (where.bank >= kBanks) return Status::kInvalidParameter;
  value = registers_[where.bank][where.index].value_or(0);
  return Status::kSuccess;
}

Status FanChip::Write(Register where, uint8_t value) {
  if (where.bank >= kBanks) return Status::kInvalidParameter;
  registers_[where.bank][where.index] = value;
  return Status::kSuccess;
}

std::optional<int> FanChip::DutyAt(Output output, int degrees) const {
  const auto stored = [&](OutputRegister which) { return registers_[which.bank][which.Of(output).index]; };
  const auto get = [&](OutputRegister which) -> int { return stored(which).value_or(0); };
  if (!stored(kStartDuty)) return std::nullopt;
  if (get(kStopTemperature) != kNeverStop && degrees < get(kStopTemperature)) return 0;
  if (degrees >= get(kFullTemperature)) return UINT8_MAX;

  const int slope = get(kSlope) & kSlopeMask;
  int climb = slope * std::max(degrees - get(kStartTemperature), 0);
  if (get(kBendIncrement) & kBendOn) {
    const int upperSlope = (slope + get(kBendIncrement)) & kSlopeMask;
    climb += (upperSlope - slope) * std::max(degrees - get(kBendTemperature), 0);
  }
  return std::clamp(get(kStartDuty) + climb / kSlopeScale, 0, UINT8_MAX);
}

}  // namespace zorv::board
