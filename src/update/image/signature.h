// Decides whether an update file may be opened at all. Its flash driver is code from the file itself, so this comes
// before everything else.
#pragma once

#include "base/bytes.h"
#include "uefi/status.h"

namespace zorv::update {

enum class ImageSource {
  // A file that the user chose, or a capsule that the platform handed over.
  kLocal,
  kDownload,
};

// The modulus of the RSA-2048 key of the build setting UPDATE_TRUSTED_KEY; empty when the build trusts none.
ByteSpan TrustedKey();

// With a key, only a capsule signed by it passes. Without one, only local files do. Else kSecurityViolation.
Status AuthenticateImage(ByteSpan file, ImageSource source, ByteSpan key = TrustedKey());

}  // namespace zorv::update
