// The HII Font protocol: the firmware's bitmap glyphs, as the text console draws them.
#pragma once

#include "uefi/graphics_output.h"
#include "uefi/types.h"

namespace zorv::efi {

inline constexpr uint16_t kNarrowGlyphWidth = 8;
inline constexpr uint16_t kWideGlyphWidth = 16;
inline constexpr uint16_t kGlyphHeight = 19;

struct FontInfo {
  uint32_t style;
  uint16_t size;
  char16_t name[1];
};

struct FontDisplayInfo {
  BltPixel foreground;
  BltPixel background;
  uint32_t mask;
  FontInfo font;
};
static_assert(sizeof(FontDisplayInfo) == 20);

// Bits of FontDisplayInfo::mask: which parts of the system font stand in for the fields of FontDisplayInfo::font.
inline constexpr uint32_t kFontInfoSystemFont = 0x01;
inline constexpr uint32_t kFontInfoSystemSize = 0x02;
inline constexpr uint32_t kFontInfoSystemStyle = 0x04;

struct ImageOutput {
  uint16_t width;
  uint16_t height;
  BltPixel* bitmap;
};
static_assert(sizeof(ImageOutput) == 16);

struct HiiRowInfo {
  size_t startIndex;
  size_t endIndex;
  size_t lineHeight;
  size_t lineWidth;
  size_t baselineOffset;
};

inline constexpr uint32_t kHiiOutFlagWrap = 0x02;

struct HiiFontProtocol {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

  // With a null `*image` the service allocates the image and its bitmap. It always allocates `*rows`.
  Status(EFIAPI* StringToImage)(HiiFontProtocol* self, uint32_t flags, const char16_t* text,
                                const FontDisplayInfo* info, ImageOutput** image, size_t x, size_t y, HiiRowInfo** rows,
                                size_t* rowCount, size_t* columnInfo);
  void* StringIdToImage;
  // `*image` must be null; the service allocates the image and its bitmap.
  Status(EFIAPI* GetGlyph)(HiiFontProtocol* self, char16_t character, const FontDisplayInfo* info, ImageOutput** image,
                           size_t* baseline);
  void* GetFontInfo;
};
static_assert(sizeof(HiiFontProtocol) == 32);

}  // namespace zorv::efi
