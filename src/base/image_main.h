// The function with which each UEFI image starts.
#pragma once

#include "uefi/system_table.h"

namespace zorv {

// Defined once per image. The firmware is attached and the static objects are constructed before it runs.
Status ImageMain();

}  // namespace zorv
