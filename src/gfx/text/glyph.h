// An entry of the glyph cache: one character of one font.
#pragma once

#include <optional>

#include "gfx/text/typeface.h"

namespace zorv::gfx {

class Glyph {
 public:
  // Glyphs are placed in steps of this part of a pixel, which keeps small text evenly spaced.
  static constexpr int kPhases = 4;

  // Without a typeface the glyph is empty.
  Glyph(char32_t character, Typeface* typeface, int size);

  char32_t character() const { return character_; }
  // No typeface has the character, so a mark stands in for it.
  bool missing() const { return index_ == 0; }
  Fixed advance() const { return advance_; }
  Fixed KerningAfter(const Glyph& previous);

  // Rendered on first use.
  const Mask& Image(int phase);
  void AddOutline(Path& path, PointF origin) const;

 private:
  struct KerningPair {
    const Glyph* previous = nullptr;
    Fixed amount = 0;
  };
  static constexpr size_t kKerningSlots = 16;

  char32_t character_;
  Typeface* typeface_;
  Typeface::GlyphIndex index_ = 0;
  int size_;
  Fixed advance_ = 0;
  std::optional<Mask> images_[kPhases];
  KerningPair kerning_[kKerningSlots];
};

}  // namespace zorv::gfx
