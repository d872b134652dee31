#include "gfx/text/typeface.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace zorv::gfx {
namespace {

constexpr float kUnitsPerPixel = 64;
// Rows of this many pixels are blended without a slow remainder.
constexpr int kImageAlignment = 4;

struct OutlineWalk {
  static OutlineWalk& From(void* user) { return *static_cast<OutlineWalk*>(user); }

  PointF Place(const FT_Vector* point) const { return origin + PointF{point->x, -point->y} * (1 / kUnitsPerPixel); }

  Path& path;
  PointF origin;
};

constexpr FT_Outline_Funcs kOutlineSteps = {
    .move_to =
        [](const FT_Vector* to, void* user) {
          OutlineWalk& walk = OutlineWalk::From(user);
          walk.path.MoveTo(walk.Place(to));
          return 0;
        },
    .line_to =
        [](const FT_Vector* to, void* user) {
          OutlineWalk& walk = OutlineWalk::From(user);
          walk.path.LineTo(walk.Place(to));
          return 0;
        },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
          OutlineWalk& walk = OutlineWalk::From(user);
          walk.path.QuadTo(walk.Place(control), walk.Place(to));
          return 0;
        },
    .cubic_to =
        [](const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
          OutlineWalk& walk = OutlineWalk::From(user);
          walk.path.CubicTo(walk.Place(control1), walk.Place(control2), walk.Place(to));
          return 0;
        },
    .shift = 0,
    .delta = 0,
};

}  // namespace

FontEngine::FontEngine() {
  if (FT_Init_FreeType(&library_) != FT_Err_Ok) library_ = nullptr;
}

FontEngine::~FontEngine() { FT_Done_FreeType(library_); }

Result<std::unique_ptr<Typeface>> FontEngine::Open(ByteSpan file) {
  if (!library_) return Status::kOutOfResources;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library_, file.data(), static_cast<FT_Long>(file.size()), 0, &face) != FT_Err_Ok) {
    return Status::kUnsupported;
  }
  auto typeface = std::make_unique<Typeface>(face);
  if (!face->family_name || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) return Status::kUnsupported;
  return typeface;
}

Typeface::~Typeface() { FT_Done_Face(face_); }

Typeface::GlyphIndex Typeface::IndexOf(char32_t character) const { return FT_Get_Char_Index(face_, character); }

FontMetrics Typeface::Metrics(int size) const {
  const auto pixels = [&](int units) { return static_cast<int>((Scale(units, size) + kFixedOne / 2) / kFixedOne); };
  return {.ascent = pixels(face_->ascender), .descent = pixels(-face_->descender)};
}

Fixed Typeface::Advance(GlyphIndex glyph, int size) {
  FT_Fixed units = 0;
  return FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &units) == FT_Err_Ok ? Scale(units, size) : 0;
}

Fixed Typeface::Kerning(GlyphIndex left, GlyphIndex right, int size) const {
  FT_Vector units{};
  return FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &units) == FT_Err_Ok ? Scale(units.x, size) : 0;
}

Mask Typeface::Render(GlyphIndex glyph, int size, float shift) {
  const FT_GlyphSlot slot = Load(glyph, size, FT_LOAD_DEFAULT);
  if (!slot) return {};
  FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(shift * kUnitsPerPixel), 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != FT_Err_Ok) return {};

  const FT_Bitmap& rendered = slot->bitmap;
  const int width = static_cast<int>(rendered.width);
  const int padded = (width + kImageAlignment - 1) / kImageAlignment * kImageAlignment;
  Mask image(Rect::At(slot->bitmap_left, -slot->bitmap_top, padded, static_cast<int>(rendered.rows)));
  const Rect bounds = image.bounds();
  for (int row = 0; row < bounds.height(); ++row) {
    image.Span(bounds.left, bounds.top + row, width, rendered.buffer + ptrdiff_t{row} * rendered.pitch);
  }
  return image;
}

void Typeface::AddOutline(GlyphIndex glyph, int size, PointF origin, Path& path) {
  OutlineWalk walk{path, origin};
  if (const FT_GlyphSlot slot = Load(glyph, size, FT_LOAD_NO_HINTING)) {
    FT_Outline_Decompose(&slot->outline, &kOutlineSteps, &walk);
  }
}

FT_GlyphSlot Typeface::Load(GlyphIndex glyph, int size, int32_t flags) {
  if (size != size_) size_ = FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) == FT_Err_Ok ? size : 0;
  return size == size_ && FT_Load_Glyph(face_, glyph, flags) == FT_Err_Ok ? face_->glyph : nullptr;
}

Fixed Typeface::Scale(int64_t fontUnits, int size) const { return fontUnits * size * kFixedOne / face_->units_per_EM; }

}  // namespace zorv::gfx
