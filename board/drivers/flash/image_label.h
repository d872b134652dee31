// The first block of a flash image, which says what the image is. tools/firmware/flash_image.py writes it.
#pragma once

#include "base/bytes.h"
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

// Both parts of the version, joined and read as a decimal number, by which a higher one is newer. Zero when they are
// not all digits.
uint64_t VersionNumber(const ImageLabel& label);

// Gives the label, with its texts terminated, when `bytes` start with a whole and undamaged image.
Result<ImageLabel> CheckFlashImage(ByteSpan bytes);

}  // namespace zorv::board
