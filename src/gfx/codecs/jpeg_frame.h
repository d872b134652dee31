// The segments of a baseline JPEG file that come before its coded data.
#pragma once

#include "gfx/codecs/jpeg_entropy.h"

namespace zorv::gfx {

inline constexpr uint8_t kJpegMarkerPrefix = 0xFF;

constexpr bool IsJpegRestartMarker(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// What a file must be like for each of the decoder's two entries.
enum class JpegUse { kLogo, kPicture };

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
