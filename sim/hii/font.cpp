/*
 * Draws text and single glyphs into bitmaps, as patterns made from the character codes.
 * StringToImage and GetGlyph both draw with DrawGlyph and get new images from NewImage, which
 * hands the memory to the caller. Texts drawn into an image of the caller's are also recorded, so
 * that they can be checked later.
 */
#include "sim/hii/font.h"

#include "base/memory.h"
#include "base/protocols.h"
#include "sim/console/text_console.h"
#include "sim/core/service.h"

namespace zorv::sim {
namespace {

constexpr efi::FontDisplayInfo kSystemStyle{.foreground = 0x989898};
constexpr uint16_t kScreenWidth = 800;

// Leaves out control characters, the private use area and the codes from 0xFFF0 up. Only GetGlyph
// asks; StringToImage draws any character.
bool HasGlyph(char16_t c) { return c >= u' ' && !(c >= 0xE000 && c <= 0xF8FF) && c < 0xFFF0; }

uint16_t GlyphWidth(char16_t c) { return IsWideGlyph(c) ? efi::kWideGlyphWidth : efi::kNarrowGlyphWidth; }

// The image and its bitmap are two allocations, and the caller has to free both.
Result<efi::ImageOutput*> NewImage(uint16_t width) {
  Buffer bitmap = TRY(Buffer::Allocate(size_t{width} * efi::kGlyphHeight * sizeof(efi::BltPixel)));
  Buffer image = TRY(Buffer::Allocate(sizeof(efi::ImageOutput)));
  return new (image.Release())
      efi::ImageOutput{width, efi::kGlyphHeight, reinterpret_cast<efi::BltPixel*>(bitmap.Release())};
}

// Bars that spell the character's code, so that different texts give different pictures.
void DrawGlyph(efi::ImageOutput& image, size_t left, size_t top, char16_t c, const efi::FontDisplayInfo& style) {
  for (size_t y = 0; y < efi::kGlyphHeight && top + y < image.height; ++y) {
    for (size_t x = 0; x < GlyphWidth(c) && left + x < image.width; ++x) {
      // Column x shows bit x of the code, lowest bit leftmost, in rows 3 to 15: 'A', 0x41, gets
      // bars in columns 0 and 6. A wide glyph has room for all 16 bits, a narrow one for the low
      // 8.
      const bool ink = c != u' ' && y > 2 && y < 16 && (c >> x & 1);
      image.bitmap[(top + y) * image.width + left + x] = ink ? style.foreground : style.background;
    }
  }
}

}  // namespace

void HiiFont::Install() {
  protocol_ = {.StringToImage = SERVICE(HiiFont, StringToImage), .GetGlyph = SERVICE(HiiFont, GetGlyph)};
  IgnoreError(InstallProtocol(protocol_));
}

// Draws the first row alone.
Status HiiFont::StringToImage(Self*, uint32_t, const char16_t* text, const efi::FontDisplayInfo* info,
                              efi::ImageOutput** image, size_t x, size_t y, efi::HiiRowInfo** rows, size_t* rowCount,
                              size_t*) {
  if (!text || !image) return Status::kInvalidParameter;
  if (*image) {
    rendered_.push_back(text);
  } else {
    *image = TRY(NewImage(kScreenWidth));
  }
  efi::HiiRowInfo row{.lineHeight = efi::kGlyphHeight};
  // Stops before the first glyph that does not fit whole. In an image 800 wide with x at 784, two
  // narrow glyphs fit and a third does not.
  for (size_t i = 0; text[i] != 0 && x + row.lineWidth + GlyphWidth(text[i]) <= (*image)->width; ++i) {
    DrawGlyph(**image, x + row.lineWidth, y, text[i], info ? *info : kSystemStyle);
    row.lineWidth += GlyphWidth(text[i]);
    // The index of the last character drawn, not one past it; it stays 0 for an empty text too.
    row.endIndex = i;
  }
  if (rows) *rows = reinterpret_cast<efi::HiiRowInfo*>(TRY(Buffer::CopyOf(BytesOf(row))).Release());
  if (rowCount) *rowCount = 1;
  return Status::kSuccess;
}

Status HiiFont::GetGlyph(Self*, char16_t character, const efi::FontDisplayInfo* info, efi::ImageOutput** image,
                         size_t*) {
  // Unlike StringToImage, this call always makes the image, so the caller must pass a pointer to
  // null.
  if (!image || *image) return Status::kInvalidParameter;
  if (!HasGlyph(character)) return Status::kWarnUnknownGlyph;
  *image = TRY(NewImage(GlyphWidth(character)));
  DrawGlyph(**image, 0, 0, character, info ? *info : kSystemStyle);
  return Status::kSuccess;
}

}  // namespace zorv::sim
