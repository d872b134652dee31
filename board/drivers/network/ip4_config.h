// The IP4 Config protocol, which newer network stacks have dropped. Setup counts its handles to learn how many adapters
// a fixed address can be tried on.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Installs it on every adapter that has an IPv4 service. The board keeps no default address for it to report.
Status StartIp4Config();

}  // namespace zorv::board
