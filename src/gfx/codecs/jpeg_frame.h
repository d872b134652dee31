// The segments of a baseline JPEG file that come before its coded data.
#pragma once

#include "gfx/codecs/jpeg_entropy.h"

namespace zorv::gfx {

inline constexpr uint8_t kJpegMarkerPrefix = 0xFF;

// The byte after kJpegMarkerPrefix, for the markers that the decoder tells apart.
struct JpegMarker {
  enum : uint8_t {
    kStuffing = 0x00,  // not a marker: a data byte of FF
    kBaselineFrame = 0xC0,
    kHuffmanTables = 0xC4,
    kExtension = 0xC8,
    kArithmeticTables = 0xCC,
    kLastFrame = 0xCF,
    kFirstRestart = 0xD0,
    kLastRestart = 0xD7,
    kStartOfImage = 0xD8,
    kEndOfImage = 0xD9,
    kStartOfScan = 0xDA,
    kQuantizationTables = 0xDB,
    kRestartInterval = 0xDD,
    kApplication0 = 0xE0,
  };
};

constexpr bool IsJpegRestartMarker(uint8_t marker) {
  return marker >= JpegMarker::kFirstRestart && marker <= JpegMarker::kLastRestart;
}
// The frame header of any coding, not only of those that are decoded.
constexpr bool IsJpegFrameMarker(uint8_t marker) {
  using M = JpegMarker;
  return marker >= M::kBaselineFrame && marker <= M::kLastFrame && marker != M::kHuffmanTables &&
         marker != M::kExtension && marker != M::kArithmeticTables;
}

// What a file must be like for each of the decoder's two entries.
enum class JpegUse { kLogo, kPicture };

struct JpegSegment {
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
