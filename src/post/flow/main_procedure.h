// The end of POST: waits for the keys, runs setup when asked to, and boots.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// The first member of the POST screen protocol. Returns only for a silent boot, which the platform finishes, and from
// a call made while another is under way, which runs setup once.
Status EFIAPI EnterSetupOrBoot();

}  // namespace zorv::post
