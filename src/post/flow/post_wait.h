// The first half of the boot-time main procedure: everything up to the end of the wait for keys.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// Builds the boot lists, applies the boot flow and waits for a key or the timeout. kUnsupported when a silent boot
// has met something that needs the user, and so has to go back to the platform.
Status FinishPost();

}  // namespace zorv::post
