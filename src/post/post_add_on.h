// The link to the board's optional POST add-on.
#pragma once

#include "uefi/board/post_add_on.h"

namespace zorv::post {

// Hands the add-on the engine's current data, which is due before each use of it. Null when there is none, or when it
// refuses the data.
efi::PostAddOnProtocol* ConnectPostAddOn();

}  // namespace zorv::post
