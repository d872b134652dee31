// The variables that a board has when it leaves the factory.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Writes those that are missing, and leaves the others as they are.
Status StoreFactorySettings();

}  // namespace zorv::board
