// The board's boot flow, which runs when every driver has started and ends in Setup's boot-time main procedure.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Returns only when there is no POST screen protocol or its main procedure gives up.
Status RunBootFlow();

}  // namespace zorv::board
