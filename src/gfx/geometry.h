// Points, rectangles and the affine matrix. The origin is the top-left corner and y grows downwards; a rectangle
// includes its left and top edges but not its right and bottom ones.
#pragma once

#include <algorithm>
#include <optional>

namespace zorv::gfx {

// A rectangle of whole pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool empty() const { return left >= right || top >= bottom; }

  constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr bool Contains(const Rect& other) const {
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
  }
  // Rectangles that only touch do not intersect.
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).empty(); }

  constexpr Rect Intersection(const Rect& other) const {
    const Rect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                      std::min(bottom, other.bottom)};
    return common.empty() ? Rect{} : common;
  }
  constexpr Rect Union(const Rect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect Outset(int margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }

  constexpr bool operator==(const Rect&) const = default;
};

// The floating-point types take any mix of numbers, since layouts compute in whole pixels.
struct PointF {
  float x = 0;
  float y = 0;

  constexpr PointF() = default;
  constexpr PointF(auto px, auto py) : x(static_cast<float>(px)), y(static_cast<float>(py)) {}

  constexpr PointF operator+(PointF other) const { return {x + other.x, y + other.y}; }
  constexpr PointF operator-(PointF other) const { return {x - other.x, y - other.y}; }
  constexpr PointF operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr bool operator==(const PointF&) const = default;
};

struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  constexpr RectF() = default;
  constexpr RectF(auto l, auto t, auto r, auto b)
      : left(static_cast<float>(l)),
        top(static_cast<float>(t)),
        right(static_cast<float>(r)),
        bottom(static_cast<float>(b)) {}
  constexpr RectF(const Rect& rect) : RectF(rect.left, rect.top, rect.right, rect.bottom) {}

  constexpr float width() const { return right - left; }
  constexpr float height() const { return bottom - top; }
  constexpr bool empty() const { return !(left < right && top < bottom); }
  constexpr RectF Inset(float margin) const { return {left + margin, top + margin, right - margin, bottom - margin}; }

  // Both conversions saturate far outside any bitmap, so that arithmetic on the result cannot overflow.
  Rect RoundOut() const;
  Rect Round() const;

  constexpr bool operator==(const RectF&) const = default;
};

// Maps (x, y) to (xx * x + xy * y + dx, yx * x + yy * y + dy).
struct Matrix {
  float xx = 1, xy = 0, dx = 0;
  float yx = 0, yy = 1, dy = 0;

  static constexpr Matrix Translation(float x, float y) { return {.dx = x, .dy = y}; }
  static constexpr Matrix Scaling(float x, float y) { return {.xx = x, .yy = y}; }
  // Clockwise on the screen.
  static Matrix Rotation(float degrees, PointF pivot);

  constexpr bool keepsAxes() const { return xy == 0 && yx == 0; }
  constexpr bool onlyTranslates() const { return keepsAxes() && xx == 1 && yy == 1; }

  constexpr PointF Map(PointF p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }
  // The bounding box of the mapped corners.
  RectF Map(const RectF& rect) const;
  std::optional<Matrix> Inverse() const;
  // The matrix that applies `first`, then this one.
  Matrix operator*(const Matrix& first) const;
};

}  // namespace zorv::gfx
