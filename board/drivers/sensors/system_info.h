// The reference board's processor, memory modules and chipset, as its start-up code would have found and set them up.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status StartSystemInfo();

}  // namespace zorv::board
