// At every boot the stock firmware stores a boot option and two hot keys for its own menu. Left in place, they would
// show in our boot order, and F2 and Esc would start that menu.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status RemoveStockMenu();

}  // namespace zorv::board
