// Our instance of the POST key protocol.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// Also takes note of the board's password policy.
Status InstallPostKeyProtocol();

}  // namespace zorv::post
