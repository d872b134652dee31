// The lines with which the board introduces itself on the text POST screen.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Prints them once, when Setup says that the console is ready. Under the logo they wait for TAB.
Status StartSignOn();

}  // namespace zorv::board
