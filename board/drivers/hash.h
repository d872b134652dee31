// The board's Hash protocol. It knows SHA-256 alone.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

Status StartHash();

}  // namespace zorv::board
