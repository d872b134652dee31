#include "gfx/decoders.h"

#include "base/byte_reader.h"

namespace zorv::gfx {

bool IsPictureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<uint64_t>(width * height) <= kMaxPicturePixels;
}

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kBmpSignature[] = {'B', 'M'};

bool StartsWith(ByteSpan file, ByteSpan signature) { return SameBytes(Clip(file, 0, signature.size()), signature); }

// The frame header of any coding, not only those that are decoded.
bool IsFrameMarker(uint8_t marker) {
  constexpr uint8_t kFirstFrame = 0xC0, kLastFrame = 0xCF, kHuffmanTables = 0xC4, kExtension = 0xC8,
                    kArithmeticTables = 0xCC;
  return marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanTables && marker != kExtension &&
         marker != kArithmeticTables;
}

bool IsOversizedJpeg(ByteSpan start) {
  constexpr uint8_t kStartOfScan = 0xDA;
  ByteReader in{Clip(start, 2)};
  while (true) {
    const Result<uint8_t> prefix = in.U8();
    const Result<uint8_t> marker = in.U8();
    const Result<uint16_t> length = in.BigU16();
    if (!length || *prefix != 0xFF || *marker == kStartOfScan) return false;
    if (IsFrameMarker(*marker)) {
      const Result<uint8_t> precision = in.U8();
      const Result<uint16_t> height = in.BigU16();
      const Result<uint16_t> width = in.BigU16();
      return precision && width && !IsPictureSize(*width, *height);
    }
    if (*length < sizeof *length || IsError(in.Skip(*length - sizeof *length))) return false;
  }
}

}  // namespace

bool IsOversizedPicture(ByteSpan start) {
  constexpr size_t kPngSizeOffset = 16, kBmpSizeOffset = 18;
  if (StartsWith(start, kPngSignature)) {
    ByteReader in{Clip(start, kPngSizeOffset)};
    const Result<uint32_t> width = in.BigU32();
    const Result<uint32_t> height = in.BigU32();
    return height && !IsPictureSize(*width, *height);
  }
  if (StartsWith(start, kJpegSignature)) return IsOversizedJpeg(start);
  if (StartsWith(start, kBmpSignature)) {
    ByteReader in{Clip(start, kBmpSizeOffset)};
    const Result<int32_t> width = in.Read<int32_t>();
    const Result<int32_t> height = in.Read<int32_t>();
    return height && !IsPictureSize(*width, std::abs(int64_t{*height}));
  }
  return false;
}

ImageDecoder ChooseImageDecoder(ByteSpan file) {
  if (StartsWith(file, kPngSignature)) return DecodePng;
  if (StartsWith(file, kJpegSignature)) return DecodeJpegRgb;
  return DecodeBmpPicture;
}

}  // namespace zorv::gfx
