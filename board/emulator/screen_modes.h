// Setup takes the first screen mode that is 1024 pixels wide. The stock video driver lists 1024x600 first.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Makes the number of that first mode stand for 1024x768.
Status OfferReferenceModeFirst();

}  // namespace zorv::board
