/*
 * Turns drawing calls into painted pixels of one bitmap. Shapes are mapped through the current
 * matrix and handed to a short-lived painter that is bound to the current clip rectangle and soft
 * mask. Plain filled rectangles take a direct route, other shapes become paths, bitmaps are
 * painted through a shader that covers a rectangle, and unscaled text is put together from cached
 * glyph images. The matrix and both clips form one state, which Save and Restore copy to and from
 * a stack.
 */
#include "gfx/canvas.h"

#include "base/utf8.h"
#include "gfx/raster/painter.h"
#include "gfx/text/glyph.h"

namespace zorv::gfx {
namespace {

Path Transformed(Path path, const Matrix& matrix) {
  path.Transform(matrix);
  return path;
}

// Zero, negative and NaN widths become 1. The width counts before the matrix is applied, because
// outlines are stroked first and transformed later: under a scale of 3 this line is 3 pixels wide.
float PenWidth(const Paint& paint) { return paint.strokeWidth > 0 ? paint.strokeWidth : 1; }

// The factors apply from right to left. Mapping 10..20 to 100..140 takes x = 15 to 5, then 20,
// then 120. `from` must not be empty, since its sides are divisors.
Matrix RectToRect(const RectF& from, const RectF& to) {
  return Matrix::Translation(to.left, to.top) *
         Matrix::Scaling(to.width() / from.width(), to.height() / from.height()) *
         Matrix::Translation(-from.left, -from.top);
}

// Calls `visit` with each glyph's cached image and its place, as far as the line runs left of `limit`. The baseline is
// snapped to the pixel grid that the glyphs were hinted for; along it they keep their fractional positions.
void ForEachGlyphImage(TextView text, PointF origin, Font& font, int limit, auto visit) {
  // Horizontal positions are counted in steps of 1 / kPhases pixel from here on; only `left` and
  // `top` of this rectangle are used.
  const Rect start = RectF(origin.x * Glyph::kPhases, origin.y, 0, 0).Round();
  TextPen pen(font);
  for (size_t index = 0; index < text.size();) {
    const float offset = pen.Advance(NextCharacter(text, index));
    const int steps = start.left + static_cast<int>(offset * Glyph::kPhases + 0.5f);
    // The mask works only while kPhases is a power of two. With 4 phases, step 51 gives phase 3
    // and x = 12; step -1 gives phase 3 and x = -1, so the division is exact left of zero too.
    const int phase = steps & (Glyph::kPhases - 1);
    const int x = (steps - phase) / Glyph::kPhases;
    // Ends the whole line, not just this glyph. The margin of one font size leaves room for glyphs
    // that reach left of their pen position.
    if (x - font.size() > limit) return;
    visit(pen.glyph()->Image(phase), x, start.top);
  }
}

}  // namespace

Canvas::Canvas(Bitmap& target) : target_(target), state_{.matrix = {}, .clip = target.bounds(), .softClip = nullptr} {}

// The copy shares the soft mask instead of duplicating it. That works because ClipPath builds a
// new mask and leaves the shared one unchanged.
void Canvas::Save() { saved_.push_back(state_); }

// A call without a matching Save changes nothing.
void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

// A new step is multiplied on the right, so it acts on coordinates before the earlier steps do:
// Scale(2, 2) and then Translate(10, 0) moves a shape by 20 pixels.
void Canvas::Translate(float dx, float dy) { state_.matrix = state_.matrix * Matrix::Translation(dx, dy); }

void Canvas::Scale(float x, float y) { state_.matrix = state_.matrix * Matrix::Scaling(x, y); }

void Canvas::Rotate(float degrees, PointF pivot) { state_.matrix = state_.matrix * Matrix::Rotation(degrees, pivot); }

void Canvas::ClipRect(const RectF& rect) {
  if (rect.empty()) {
    state_.clip = {};
  } else if (state_.matrix.keepsAxes()) {
    // An earlier soft mask stays in force and may now be larger than the clip, so painters are
    // given both.
    state_.clip = state_.clip.Intersection(state_.matrix.Map(rect).Round());
  } else {
    ClipPath(Path::RoundRect(rect, 0));
  }
}

void Canvas::ClipPath(const Path& path) {
  const Path outline = Transformed(path, state_.matrix);
  // Limiting the mask to the current clip keeps a huge path from asking for a huge mask.
  auto mask = std::make_shared<Mask>(outline.Bounds().RoundOut().Intersection(state_.clip));
  Rasterize(outline, mask->bounds(), true, *mask);
  if (state_.softClip) mask->Intersect(*state_.softClip);
  // Must come before the move below, which empties `mask`.
  state_.clip = mask->bounds();
  state_.softClip = std::move(mask);
}

// Writes the rows directly instead of using a painter, so nothing is blended and the soft mask is
// not consulted.
void Canvas::Clear(Color color) {
  const Rect& area = state_.clip;
  for (int y = area.top; y < area.bottom; ++y) FillRow(target_.row(y) + area.left, area.width(), Premultiply(color));
}

void Canvas::DrawColor(Color color) {
  Painter painter = MakePainter();
  painter.Use(Fill(color), state_.matrix);
  // The clip is already in target pixels and must not go through the matrix.
  painter.FillRect(state_.clip);
}

void Canvas::DrawLine(PointF from, PointF to, const Paint& paint) {
  const PointF ends[] = {from, to};
  DrawPolyline(ends, paint);
}

void Canvas::DrawPolyline(std::span<const PointF> points, const Paint& paint) {
  FillPath(Path::Polyline(points).Stroked(PenWidth(paint)), paint);
}

void Canvas::DrawRect(const RectF& rect, const Paint& paint) { DrawRoundRect(rect, 0, paint); }

void Canvas::DrawRoundRect(const RectF& rect, float radius, const Paint& paint) {
  // An empty rectangle draws nothing, even when it would be stroked.
  if (rect.empty()) return;
  if (radius > 0 || paint.style == PaintStyle::kStroke || BlurReach(paint.blur) > 0) {
    return DrawPath(Path::RoundRect(rect, radius), paint);
  }
  Painter painter = MakePainter();
  painter.Use(paint, state_.matrix);
  FillRect(painter, rect, paint.antiAlias);
}

void Canvas::DrawPath(const Path& path, const Paint& paint) {
  FillPath(paint.style == PaintStyle::kStroke ? path.Stroked(PenWidth(paint)) : path, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, PointF topLeft, const BitmapPaint& paint) {
  const PointF bottomRight = topLeft + PointF{bitmap.width(), bitmap.height()};
  DrawBitmap(bitmap, RectF{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const RectF& destination, const BitmapPaint& paint) {
  DrawBitmap(bitmap, bitmap.bounds(), destination, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const Rect& source, const RectF& destination, const BitmapPaint& paint) {
  // The source may reach beyond the bitmap. Only the part inside is drawn, but the scale still
  // comes from the whole source: 0..20 of a bitmap 10 wide, drawn to 0..40, covers just 0..20.
  const Rect part = source.Intersection(bitmap.bounds());
  if (part.empty() || destination.empty() || paint.alpha == 0) return;
  const Matrix placement = RectToRect(source, destination);
  const Matrix toTarget = state_.matrix * placement;
  const RectF shape = placement.Map(RectF{part});
  const RectF covered = state_.matrix.Map(shape);
  const Rect pixels = covered.RoundOut();
  const Rect visible = pixels.Intersection(state_.clip);
  // Has no value when the matrix cannot be undone, as after scaling by zero; nothing is drawn
  // then.
  const std::optional<Matrix> toSource = toTarget.Inverse();
  if (visible.empty() || !toSource) return;

  // Copies pixels one for one. The size check rules out fractional positions: a part 10 wide
  // placed at 0.5 touches 11 pixels and has to be filtered.
  if (toTarget.onlyTranslates() && pixels.width() == part.width() && pixels.height() == part.height()) {
    ShiftShader shader(bitmap, pixels.left - part.left, pixels.top - part.top);
    FillWithBitmap(shader, shape, bitmap.opaque(), paint);
  } else if (state_.matrix.keepsAxes() && part.width() > 1) {
    // `visible` has to equal the rectangle that FillWithBitmap works out again from `shape`, so
    // change both together.
    StretchShader shader(bitmap, part, *toSource, visible);
    FillWithBitmap(shader, shape, bitmap.opaque(), paint);
  } else {
    TransformShader shader(bitmap, part, *toSource);
    FillWithBitmap(shader, shape, bitmap.opaque(), paint);
  }
}

void Canvas::DrawText(TextView text, PointF origin, Font& font, const Paint& paint) {
  // The cached images only fit text that is neither scaled nor rotated.
  if (!state_.matrix.onlyTranslates()) return DrawTextOutlines(text, origin, font, paint);
  origin = state_.matrix.Map(origin);
  Painter painter = MakePainter();
  painter.Use(paint, state_.matrix);
  const int reach = BlurReach(paint.blur);
  // A glyph just right of the clip still matters when its blur reaches back inside.
  const int limit = state_.clip.right + reach;
  if (reach == 0) {
    ForEachGlyphImage(text, origin, font, limit,
                      [&](const Mask& image, int x, int y) { painter.FillMask(image, x, y); });
    return;
  }
  // Blurred text needs two passes, one to measure and one to collect the glyphs. Blurring the line
  // as one mask keeps the blurs of neighbours from being blended over each other.
  Rect bounds;
  ForEachGlyphImage(text, origin, font, limit,
                    [&](const Mask& image, int x, int y) { bounds = bounds.Union(image.bounds().Offset(x, y)); });
  Mask line = MaskToBlur(bounds, paint.blur);
  ForEachGlyphImage(text, origin, font, limit, [&](const Mask& image, int x, int y) { line.Add(image, x, y); });
  painter.FillMask(line.Blurred(paint.blur));
}

void Canvas::DrawTextOutlines(TextView text, PointF origin, Font& font, const Paint& paint) {
  Path outlines;
  TextPen pen(font);
  for (size_t index = 0; index < text.size();) {
    const float offset = pen.Advance(NextCharacter(text, index));
    // Outlines stay in untransformed coordinates, because FillPath applies the matrix.
    pen.glyph()->AddOutline(outlines, origin + PointF{offset, 0});
  }
  FillPath(std::move(outlines), paint);
}

// The painter gets a bare pointer to the mask that `state_` keeps alive, so it must be done before
// the clip changes or is restored.
Painter Canvas::MakePainter() { return {target_, state_.clip, state_.softClip.get()}; }

void Canvas::FillRect(Painter& painter, const RectF& rect, bool antiAlias) {
  if (state_.matrix.keepsAxes()) {
    const RectF covered = state_.matrix.Map(rect);
    const Rect pixels = covered.Round();
    // With smooth edges the quick way is taken only if the rectangle already lies on whole pixels;
    // one from 0.5 to 10 needs partial coverage and becomes a path.
    if (!antiAlias || RectF{pixels} == covered) return painter.FillRect(pixels);
  }
  painter.FillPath(Transformed(Path::RoundRect(rect, 0), state_.matrix), antiAlias);
}

void Canvas::FillPath(Path path, const Paint& paint) {
  path.Transform(state_.matrix);
  Painter painter = MakePainter();
  painter.Use(paint, state_.matrix);
  if (BlurReach(paint.blur) == 0) return painter.FillPath(path, paint.antiAlias);
  Mask shape = MaskToBlur(path.Bounds().RoundOut(), paint.blur);
  Rasterize(path, shape.bounds(), paint.antiAlias, shape);
  painter.FillMask(shape.Blurred(paint.blur));
}

void Canvas::FillWithBitmap(Shader& shader, const RectF& rect, bool opaque, const BitmapPaint& paint) {
  // The shaders were set up for these pixels and must not be asked for any other.
  const Rect visible = state_.matrix.Map(rect).RoundOut().Intersection(state_.clip);
  Painter painter(target_, visible, state_.softClip.get());
  // Declared outside the branch so that the shader lives until FillRect has used it.
  std::optional<ColorMatrixShader> recolored;
  if (paint.colorMatrix) {
    // Passes false for opacity because a colour matrix can change alpha.
    painter.Use(recolored.emplace(shader, *paint.colorMatrix), paint.alpha, false);
  } else {
    painter.Use(shader, paint.alpha, opaque);
  }
  FillRect(painter, rect, true);
}

// What lies just outside the clip still bleeds into it.
Mask Canvas::MaskToBlur(const Rect& shape, const Blur& blur) const {
  // With a reach of 4, a clip of 0..100 and a shape of -50..500, the mask spans -4..104.
  const int reach = BlurReach(blur);
  return Mask(shape.Outset(reach).Intersection(state_.clip.Outset(reach)));
}

}  // namespace zorv::gfx
