// Decides whether an update file may be opened at all, and whether a flash driver may write it. Its flash driver is
// code from the file itself, so this comes before everything else; setup's updater and the board's flash driver both
// ask here, so that no road to the chip trusts more than the other.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "uefi/board/firmware_capsule.h"
#include "uefi/hash.h"
#include "uefi/status.h"

namespace zorv {

enum class ImageSource {
  // A file that the user chose, or a capsule that the platform handed over.
  kLocal,
  kDownload,
};

// The header, when `file` is exactly one firmware capsule.
std::optional<efi::FirmwareCapsuleHeader> ReadCapsuleHeader(ByteSpan file);

// The modulus of the RSA-2048 key of the build setting UPDATE_TRUSTED_KEY; empty when the build trusts none.
ByteSpan TrustedKey();

// Whether `signature` is the RSA-2048 PKCS#1 v1.5 signature of `digest` by the key of `modulus` and the exponent
// 65537. Every signature that the firmware checks, an update file's or a flash image's, is checked here.
bool IsSignatureOf(const efi::Sha256Digest& digest, ByteSpan signature, ByteSpan modulus);

// With a key, only a capsule signed by it passes. Without one, only local files do. Else kSecurityViolation.
Status AuthenticateImage(ByteSpan file, ImageSource source, ByteSpan key = TrustedKey());

}  // namespace zorv
