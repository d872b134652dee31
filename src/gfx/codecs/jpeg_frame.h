// The segments of a baseline JPEG file that come before its coded data.
#pragma once

#include "gfx/codecs/jpeg_entropy.h"

namespace zorv::gfx {

inline constexpr uint8_t kJpegMarkerPrefix = 0xFF;

constexpr bool IsJpegRestartMarker(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }
// The frame header of any coding, not only of those that are decoded.
constexpr bool IsJpegFrameMarker(uint8_t marker) {
  constexpr uint8_t kFirstFrame = 0xC0, kLastFrame = 0xCF, kHuffmanTables = 0xC4, kExtension = 0xC8,
                    kArithmeticTables = 0xCC;
  return marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanTables && marker != kExtension &&
         marker != kArithmeticTables;
}

// What a file must be like for each of the decoder's two entries.
enum class JpegUse { kLogo, kPicture };

struct JpegSegment {
  static constexpr uint8_t kStartOfScan = 0xDA;

  uint8_t marker;
  // As far as the bytes go: shorter than `size` when they end inside the segment.
  ByteSpan contents;
  size_t size;

  bool whole() const { return contents.size() == size; }
};

// The segments of a file up to its coded data, one after the other. A picture may have fill bytes between them; a
// logo may not.
class JpegSegmentReader {
 public:
  JpegSegmentReader(ByteSpan file, JpegUse use) : in_(file), use_(use) {}

  // Whether the bytes start as an image does.
  Status Start();
  // Fails at the end of the bytes, at the end of the image and at a length that cannot be right. The start of the scan
  // is the last segment, and what follows it is the coded data.
  Result<JpegSegment> Next();
  ByteSpan Rest() { return in_.Rest(); }

 private:
  Result<uint8_t> NextMarker();

  ByteReader in_;
  JpegUse use_;
};

struct JpegTables {
  ByteSpan quantization;  // in zig-zag order
  JpegHuffmanTable dc;
  JpegHuffmanTable ac;
};

struct JpegFrame {
  int width = 0;
  int height = 0;
  bool halfChroma = false;  // 4:2:0 rather than 4:4:4
  unsigned restartInterval = 0;
  // The first component takes the tables numbered 0 and the other two those numbered 1, whatever the file selects.
  JpegTables luminance;
  JpegTables chrominance;
  ByteSpan scan;
};

Status ReadJpegFrame(ByteSpan file, JpegUse use, JpegFrame& frame);

}  // namespace zorv::gfx
