// Tells the user that Secure Boot has refused what they wanted to boot.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// Both do nothing unless the status is such a refusal: the first after a legacy boot, the second after LoadImage.
void ShowSecureBootViolation(Status status);
void ShowSecureBootViolationEfi(Status status);

}  // namespace zorv::post
