// Image files to bitmaps. Every decoder takes untrusted bytes, checks a size before it allocates for it, and answers
// kUnsupported for a file that it does not accept or kOutOfResources.
#pragma once

#include "base/bytes.h"
#include "base/result.h"
#include "gfx/bitmap.h"

namespace zorv::gfx {

// Boot logos: an uncompressed bottom-up BMP of 1, 4, 8, 24 or 32 bits.
Result<Bitmap> DecodeBmp(ByteSpan file);
// Boot logos: a baseline JPEG with 4:4:4 or 4:2:0 sampling.
Result<Bitmap> DecodeJpeg(ByteSpan file);

// Any drive may hold one of setup's pictures, so every format refuses one beyond these from its header alone, before
// it allocates for it. A boot logo may be larger.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr uint64_t kMaxPicturePixels = 4096 * 4096;
bool IsPictureSize(int64_t width, int64_t height);
// Whether the start of a file already tells of a picture beyond these. Reaches a JPEG's frame header over the segments
// before it, as far as the bytes go.
bool IsOversizedPicture(ByteSpan start);

// Setup's pictures: the same JPEGs, but only JFIF files and none with restart intervals.
Result<Bitmap> DecodeJpegRgb(ByteSpan file);
// Setup's pictures: also top-down rows, 16 bits and channel masks.
Result<Bitmap> DecodeBmpPicture(ByteSpan file);
// Setup's pictures: every colour type and depth.
Result<Bitmap> DecodePng(ByteSpan file);

using ImageDecoder = Result<Bitmap> (*)(ByteSpan file);

// The decoder for one of setup's pictures, by its first bytes.
ImageDecoder ChooseImageDecoder(ByteSpan file);

}  // namespace zorv::gfx
