// The TPM's settings have no fixed defaults: they depend on the chip that its driver has found.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// After the defaults were loaded. kNotFound on a board without a TPM driver.
Status ApplyTpmDefaults();

}  // namespace zorv::post
