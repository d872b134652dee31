#include "engine/hii/glyphs.h"

#include "base/singleton.h"
#include "engine/state.h"
#include "uefi/hii_font.h"

namespace zorv::engine {
namespace {

constexpr size_t kCharacterCount = 0x10000;

// In pixels, by character; 0 until measured.
struct GlyphWidths : Buffer {};

struct ImageDeleter {
  void operator()(efi::ImageOutput* image) const {
    MemFree(image->bitmap);
    MemFree(image);
  }
};
using ServiceImage = std::unique_ptr<efi::ImageOutput, ImageDeleter>;

Result<efi::HiiFontProtocol*> Font() {
  if (!State().hiiFont) TRY(LocateHiiProtocols());
  return State().hiiFont;
}

Result<uint8_t> MeasureGlyph(char16_t character) {
  efi::HiiFontProtocol* font = TRY(Font());
  efi::ImageOutput* output = nullptr;
  TRY(font->GetGlyph(font, character, nullptr, &output, nullptr));
  if (const ServiceImage glyph{output}) return static_cast<uint8_t>(glyph->width);
  return character == u' ' ? uint8_t{0} : MeasureGlyph(u' ');
}

// Draws into `*image`, or into one of the service's own when that is null, and describes the first row.
Result<efi::HiiRowInfo> DrawText(const Text& text, const efi::FontDisplayInfo& style, efi::ImageOutput** image) {
  efi::HiiFontProtocol* font = TRY(Font());
  efi::HiiRowInfo* rows = nullptr;
  size_t rowCount = 0;
  TRY(font->StringToImage(font, efi::kHiiOutFlagWrap, text.c_str(), &style, image, 0, 0, &rows, &rowCount, nullptr));
  const PoolPtr<efi::HiiRowInfo> owner{rows};
  if (!rows || rowCount == 0) return Status::kNotFound;
  return *rows;
}

}  // namespace

size_t GetStringDisplayWidth(TextView text) {
  Buffer& widths = Singleton<GlyphWidths>();
  if (widths.empty() && IsError(widths.Resize(kCharacterCount))) return 0;

  size_t pixels = 0;
  for (const char16_t character : text) {
    if (widths[character] == 0) {
      const Result<uint8_t> width = MeasureGlyph(character);
      if (!width) break;
      widths[character] = *width;
    }
    pixels += widths[character];
  }
  return pixels / efi::kNarrowGlyphWidth * kDisplayWidthPerCell;
}

void FreeGlyphWidthCache() { Singleton<GlyphWidths>() = {}; }

Result<RenderedText> RenderStringToImage(TextView text, efi::BltPixel foreground, efi::BltPixel background) {
  const Text terminated{text};
  const efi::FontDisplayInfo style{foreground, background,
                                   efi::kFontInfoSystemFont | efi::kFontInfoSystemSize | efi::kFontInfoSystemStyle};
  efi::ImageOutput* output = nullptr;
  const Result<efi::HiiRowInfo> measured = DrawText(terminated, style, &output);
  const ServiceImage scratch{output};
  const efi::HiiRowInfo row = TRY(measured);

  efi::ImageOutput image{static_cast<uint16_t>(row.lineWidth), static_cast<uint16_t>(row.lineHeight)};
  Buffer pixels = TRY(Buffer::Allocate(size_t{image.width} * image.height * sizeof(efi::BltPixel)));
  image.bitmap = reinterpret_cast<efi::BltPixel*>(pixels.data());
  output = &image;
  TRY(DrawText(terminated, style, &output));
  return RenderedText{image.width, image.height, std::move(pixels)};
}

}  // namespace zorv::engine
