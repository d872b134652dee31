#include "gfx/decoders.h"

#include "base/byte_reader.h"
#include "gfx/bmp_header.h"
#include "gfx/codecs/jpeg_frame.h"

namespace zorv::gfx {

bool IsPictureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<uint64_t>(width * height) <= kMaxPicturePixels;
}

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(ByteSpan file, ByteSpan signature) { return SameBytes(Clip(file, 0, signature.size()), signature); }

bool IsOversizedJpeg(ByteSpan start) {
  JpegSegmentReader segments{start, JpegUse::kPicture};
  if (IsError(segments.Start())) return false;
  for (Result<JpegSegment> segment = segments.Next(); segment; segment = segments.Next()) {
    if (segment->marker == JpegMarker::kStartOfScan) return false;
    if (IsJpegFrameMarker(segment->marker)) {
      ByteReader frame{segment->contents};
      const Result<uint8_t> precision = frame.U8();
      const Result<uint16_t> height = frame.BigU16();
      const Result<uint16_t> width = frame.BigU16();
      return precision && width && !IsPictureSize(*width, *height);
    }
  }
  return false;
}

}  // namespace

bool IsOversizedPicture(ByteSpan start) {
  constexpr size_t kPngSizeOffset = 16;
  if (StartsWith(start, kPngSignature)) {
    ByteReader in{Clip(start, kPngSizeOffset)};
    const Result<uint32_t> width = in.BigU32();
    const Result<uint32_t> height = in.BigU32();
    return height && !IsPictureSize(*width, *height);
  }
  if (StartsWith(start, kJpegSignature)) return IsOversizedJpeg(start);
  if (StartsWith(start, BytesOf(BmpHeader::kSignature))) {
    ByteReader in{Clip(start, offsetof(BmpHeader, width))};
    const Result<decltype(BmpHeader::width)> width = in.Read<decltype(BmpHeader::width)>();
    const Result<decltype(BmpHeader::height)> height = in.Read<decltype(BmpHeader::height)>();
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
