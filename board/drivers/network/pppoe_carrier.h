// Carries IPv4 inside the PPPoE session that setup has opened. It sits between the firmware's network stack, which
// knows only Ethernet, and the adapter, and passes everything through unless efi::ZorvPppoeData says that a session is
// up.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// For the adapters that are connected by now.
Status StartPppoeCarrier();

}  // namespace zorv::board
