// The board's pointer protocol, fed by QEMU's USB tablet, for which the stock firmware has no driver.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// The protocol is there at once; it moves as soon as a tablet is found.
Status StartUsbTablet();

}  // namespace zorv::board
