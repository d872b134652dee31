// Programs a fan's curve into the automatic fan control of the hardware-monitor chip.
#pragma once

#include "uefi/board/fan_profile.h"

namespace zorv::gui {

// Does nothing on a board without the chip's protocol. `stop` matters to the Manual profile only.
void ApplyFanCurveToChip(const efi::FanProfileRecord& record, efi::FanProfile profile, bool stop);

}  // namespace zorv::gui
