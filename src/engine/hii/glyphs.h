// Measuring and rendering text with the firmware's bitmap font.
#pragma once

#include <cstddef>

#include "base/memory.h"
#include "base/result.h"
#include "base/text.h"
#include "uefi/graphics_output.h"

namespace zorv::engine {

// What GetStringDisplayWidth gives for one text cell; a wide glyph takes two.
inline constexpr size_t kDisplayWidthPerCell = 19;

// A character without a glyph counts as a blank.
size_t GetStringDisplayWidth(TextView text);
// Forgets the glyph widths measured so far.
void FreeGlyphWidthCache();

struct RenderedText {
  size_t width;
  size_t height;
  Buffer pixels;  // width * height efi::BltPixel, row by row.
};

// Renders one line of text.
Result<RenderedText> RenderStringToImage(TextView text, efi::BltPixel foreground, efi::BltPixel background);

}  // namespace zorv::engine
