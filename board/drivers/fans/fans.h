// The board's two simulated fans: a 3-pin one on the processor and a 4-pin one in the chassis. They follow the
// processor's temperature along the curves in the fan chip, and can be tuned.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

// After the hardware monitor.
Status StartFans();

}  // namespace zorv::board
