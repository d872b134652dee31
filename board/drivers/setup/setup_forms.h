// The driver of the board's main form set (board/forms/).
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status StartSetupForms();

}  // namespace zorv::board
