// The start of a BMP file: the file header and the information header of 40 bytes, with what our writers put there.
#pragma once

#include <cstdint>

namespace zorv::gfx {

struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 'B' | 'M' << 8;
  static constexpr uint32_t kInfoSize = 40;
  static constexpr uint32_t kUncompressed = 0;

  uint16_t signature = kSignature;
  uint32_t fileSize = 0;
  uint32_t reserved = 0;
  uint32_t pixelOffset = sizeof(BmpHeader);
  uint32_t infoSize = kInfoSize;
  int32_t width = 0;
  int32_t height = 0;  // negative when the first row is the top one
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = kUncompressed;
  uint32_t imageSize = 0;
  uint32_t resolutionAndColors[4] = {};
};
static_assert(sizeof(BmpHeader) == 54);

}  // namespace zorv::gfx
