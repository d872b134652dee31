// The emulator hands the loader over on a file system that no drive lies under. Left in place, it would be "fs0:" in
// setup's lists of drives.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status RemoveLoaderVolume();

}  // namespace zorv::board
