// The HII Font protocol. Glyphs have the firmware's sizes, 8 or 16 by 19 pixels, but only a pattern for a shape.
#pragma once

#include <vector>

#include "base/text.h"
#include "uefi/hii_font.h"

namespace zorv::sim {

class HiiFont {
 public:
  void Install();

  // The texts drawn into a caller's image, in order.
  const std::vector<Text>& rendered() const { return rendered_; }

  using Self = efi::HiiFontProtocol;
  Status StringToImage(Self*, uint32_t flags, const char16_t* text, const efi::FontDisplayInfo* info,
                       efi::ImageOutput** image, size_t x, size_t y, efi::HiiRowInfo** rows, size_t* rowCount, size_t*);
  Status GetGlyph(Self*, char16_t character, const efi::FontDisplayInfo* info, efi::ImageOutput** image, size_t*);

 private:
  efi::HiiFontProtocol protocol_{};
  std::vector<Text> rendered_;
};

}  // namespace zorv::sim
