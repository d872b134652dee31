// The on-screen keyboard behind the overlay protocol. A click on a key types it into the board's key protocol.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status StartScreenKeyboard();

}  // namespace zorv::board
