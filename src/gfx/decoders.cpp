#include "gfx/decoders.h"

namespace zorv::gfx {

bool IsPictureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<uint64_t>(width * height) <= kMaxPicturePixels;
}

ImageDecoder ChooseImageDecoder(ByteSpan file) {
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
  const auto startsWith = [&](ByteSpan signature) { return SameBytes(Clip(file, 0, signature.size()), signature); };
  if (startsWith(kPngSignature)) return DecodePng;
  if (startsWith(kJpegSignature)) return DecodeJpegRgb;
  return DecodeBmpPicture;
}

}  // namespace zorv::gfx
