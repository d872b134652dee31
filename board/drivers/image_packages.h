// The board's image protocol. A package is the firmware-volume file of the same GUID, as tools/compile_artwork.py
// writes it.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status StartImagePackages();

}  // namespace zorv::board
