// Draws into a bitmap through a matrix and a clip. Any coordinates are safe, and when memory for a mask runs out the
// shape is left out.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/text.h"
#include "gfx/bitmap.h"
#include "gfx/paint.h"
#include "gfx/path.h"

namespace zorv::gfx {

class Font;
class Mask;
class Painter;
class Shader;

class Canvas {
 public:
  // Saves a canvas's matrix and clip until the end of the scope.
  class [[nodiscard]] Scope {
   public:
    explicit Scope(Canvas& canvas) : canvas_(canvas) { canvas_.Save(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { canvas_.Restore(); }

   private:
    Canvas& canvas_;
  };

  // The bitmap must outlive the canvas and keep its size.
  explicit Canvas(Bitmap& target);

  Bitmap& bitmap() { return target_; }
  const Matrix& matrix() const { return state_.matrix; }
  // In the bitmap's pixels.
  Rect clipBounds() const { return state_.clip; }

  void Save();
  void Restore();

  void Translate(float dx, float dy);
  void Scale(float x, float y);
  // Clockwise.
  void Rotate(float degrees, PointF pivot);

  // An upright rectangle is snapped to whole pixels; every other clip has soft edges.
  void ClipRect(const RectF& rect);
  void ClipPath(const Path& path);

  // Replaces the pixels inside the clip's bounds.
  void Clear(Color color = kTransparent);
  // Blends a colour over everything inside the clip.
  void DrawColor(Color color);

  // Lines are stroked whatever the paint's style.
  void DrawLine(PointF from, PointF to, const Paint& paint);
  void DrawPolyline(std::span<const PointF> points, const Paint& paint);
  void DrawRect(const RectF& rect, const Paint& paint);
  void DrawRoundRect(const RectF& rect, float radius, const Paint& paint);
  // Fills by the non-zero winding rule.
  void DrawPath(const Path& path, const Paint& paint);

  void DrawBitmap(const Bitmap& bitmap, PointF topLeft, const BitmapPaint& paint = {});
  // Stretches the bitmap, or a part of it, over a rectangle, with bilinear filtering.
  void DrawBitmap(const Bitmap& bitmap, const RectF& destination, const BitmapPaint& paint = {});
  void DrawBitmap(const Bitmap& bitmap, const Rect& source, const RectF& destination, const BitmapPaint& paint = {});

  // One line of text, filled, with its baseline starting at `origin`.
  void DrawText(TextView text, PointF origin, Font& font, const Paint& paint);

 private:
  struct State {
    Matrix matrix;
    Rect clip;
    std::shared_ptr<const Mask> softClip;
  };

  Painter MakePainter();
  void FillRect(Painter& painter, const RectF& rect, bool antiAlias);
  void FillPath(Path path, const Paint& paint);
  void FillWithBitmap(Shader& shader, const RectF& rect, bool opaque, const BitmapPaint& paint);
  void DrawTextOutlines(TextView text, PointF origin, Font& font, const Paint& paint);
  Mask MaskToBlur(const Rect& shape, const Blur& blur) const;

  Bitmap& target_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace zorv::gfx
