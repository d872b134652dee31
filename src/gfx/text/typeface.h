// One font file, opened by FreeType. Sizes are the em square in pixels.
#pragma once

#include <memory>

#include "gfx/font.h"
#include "gfx/path.h"
#include "gfx/raster/mask.h"

struct FT_FaceRec_;
struct FT_GlyphSlotRec_;
struct FT_LibraryRec_;

namespace zorv::gfx {

// FreeType's own state, which must outlive its typefaces.
class FontEngine {
 public:
  FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;
  ~FontEngine();

  Result<std::unique_ptr<Typeface>> Open(ByteSpan file);

 private:
  FT_LibraryRec_* library_ = nullptr;
};

class Typeface {
 public:
  // Glyph 0 is the mark for a missing character.
  using GlyphIndex = unsigned;

  explicit Typeface(FT_FaceRec_* face) : face_(face) {}
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface();

  GlyphIndex IndexOf(char32_t character) const;
  FontMetrics Metrics(int size) const;
  Fixed Advance(GlyphIndex glyph, int size);
  Fixed Kerning(GlyphIndex left, GlyphIndex right, int size) const;

  // Hinted, with its origin `shift` of a pixel to the right of (0, 0).
  Mask Render(GlyphIndex glyph, int size, float shift);
  // Unhinted, since it is going to be turned or scaled.
  void AddOutline(GlyphIndex glyph, int size, PointF origin, Path& path);

 private:
  FT_GlyphSlotRec_* Load(GlyphIndex glyph, int size, int32_t flags);
  Fixed Scale(int64_t fontUnits, int size) const;

  FT_FaceRec_* face_;
  int size_ = 0;  // what the face is set to: changing it runs the font's hinting set-up again
};

}  // namespace zorv::gfx
