// The first block of a flash image, which says what the image is and holds the board key's signature over the rest.
// tools/firmware/flash_image.py writes it.
#pragma once

#include "base/bytes.h"
#include "base/capsule_signature.h"
#include "base/result.h"

namespace zorv::board {

struct ImageLabel {
  // The firmware volumes follow the label's block.
  static constexpr size_t kVolumesOffset = 0x1000;

  char magic[8];
  char model[64];
  char versionMajor[8];
  char versionMinor[8];
  char date[16];
  uint32_t imageSize;
  uint32_t volumesCrc32;
};
static_assert(sizeof(ImageLabel) == 112);

// Within the label's block: RSA-2048 with PKCS#1 v1.5 over the SHA-256 of every byte of the image but its own, so of
// the label and the volumes alike. tools/firmware/flash_image.py reads these lines too.
inline constexpr size_t kImageSignatureOffset = 0x100;
inline constexpr size_t kImageSignatureSize = 256;

// Both parts of the version, joined and read as a decimal number, by which a higher one is newer. Zero when they are
// not all digits.
uint64_t VersionNumber(const ImageLabel& label);

// Gives the label, with its texts terminated, when `bytes` start with a whole and undamaged image that the key of
// `modulus` signed: kSecurityViolation when only the signature fails. Without a key, every whole image passes, as
// every local update file does. The loader, the chip's guard and the flash driver all judge an image here.
Result<ImageLabel> CheckFlashImage(ByteSpan bytes, ByteSpan modulus = TrustedKey());

}  // namespace zorv::board
