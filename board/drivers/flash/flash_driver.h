// The reference board's flash driver. It runs from the start to describe the running firmware, and every image carries
// a copy that takes its place for an update. It accepts undamaged firmware capsules for this model.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Installs FlashProtocol.
Status StartFlashDriver();

}  // namespace zorv::board
