// Our instance of the POST screen protocol. A dialog goes to the board's add-on when there is one, and else to the
// text console.
#pragma once

#include "uefi/board/post_screen.h"

namespace zorv::post {

// The table that the driver's entry installs. The graphical setup replaces some members for as long as it runs.
efi::PostScreenProtocol& PostScreen();

}  // namespace zorv::post
