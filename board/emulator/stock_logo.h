// The stock firmware has drawn its own logo by the time we start, and would hand it to the operating system too.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

Status RemoveStockLogo();

}  // namespace zorv::board
