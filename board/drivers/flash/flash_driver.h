// The reference board's flash driver. It runs from the start to describe the running firmware, and every image carries
// a copy that takes its place for an update. It accepts undamaged firmware capsules for this model, signed with the key
// that setup's updater trusts, and writes them to the copy on the chip that is not running (image_copies.h).
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Installs FlashProtocol.
Status StartFlashDriver();

}  // namespace zorv::board
