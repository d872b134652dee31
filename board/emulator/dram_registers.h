// The emulated processor has no memory controller. Plain memory stands in for its registers.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Changes the page tables, so that the registers' addresses lead to pages of RAM.
Status MapDramRegisters();

}  // namespace zorv::board
