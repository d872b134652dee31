// The board's two simulated fans: a 3-pin one on the processor and a 4-pin one in the chassis. They follow the
// processor's temperature along the curves in the fan chip, and can be tuned.
#pragma once

#include "base/bytes.h"
#include "uefi/types.h"

namespace zorv::board {

// After the hardware monitor.
Status StartFans();

// Whether the manual curves in a value of "WFan" are ones that W-Fan would store for these fans as they were measured:
// none of them can stall a fan. A fan that the value is too short for has nothing to check.
bool KeepsFanCurveRules(ByteSpan settings);

}  // namespace zorv::board
