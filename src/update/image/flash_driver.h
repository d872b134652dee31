// A firmware image carries the driver that knows how to write it. This starts that driver.
#pragma once

#include "base/capsule_signature.h"

namespace zorv::update {

// Authenticates the file, finds the driver in it, and starts it in place of any older one. After success
// efi::FlashProtocol is the new driver's, to be called with this same file. kSecurityViolation means that the file is
// not trusted and none of its code has run; any other error, that it is no usable firmware image.
Status LoadFlashDriverFromImage(ByteSpan file, ImageSource source, ByteSpan key = TrustedKey());

}  // namespace zorv::update
