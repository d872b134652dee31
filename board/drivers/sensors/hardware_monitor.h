// The board's simulated sensors. Their readings wander a little around what the operating point calls for.
#pragma once

#include "uefi/board/hardware_monitor.h"

namespace zorv::board {

Status StartHardwareMonitor();

// From now on a fan's sensor measures the speed that `source` gives, in RPM. Until then the fans idle.
void SetFanSpeedSource(int32_t (*source)(efi::SensorId fan));

}  // namespace zorv::board
