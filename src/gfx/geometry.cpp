#include "gfx/geometry.h"

#include <cmath>
#include <numbers>

namespace zorv::gfx {
namespace {

constexpr float kFarAway = 1 << 24;

// Written so that "not a number" saturates too.
float Saturate(float value) { return value > kFarAway ? kFarAway : value > -kFarAway ? value : -kFarAway; }

int Floor(float value) {
  const float limited = Saturate(value);
  const int truncated = static_cast<int>(limited);
  return static_cast<float>(truncated) > limited ? truncated - 1 : truncated;
}

int Ceil(float value) { return -Floor(-Saturate(value)); }

// Quarter turns must come out exact, or they would lose the canvas's upright fast paths.
float SnapToZero(double value) { return std::abs(value) < 1e-9 ? 0 : static_cast<float>(value); }

}  // namespace

Rect RectF::RoundOut() const { return {Floor(left), Floor(top), Ceil(right), Ceil(bottom)}; }

Rect RectF::Round() const { return {Floor(left + 0.5f), Floor(top + 0.5f), Floor(right + 0.5f), Floor(bottom + 0.5f)}; }

Matrix Matrix::Rotation(float degrees, PointF pivot) {
  const double radians = degrees * std::numbers::pi / 180;
  const float sine = SnapToZero(std::sin(radians));
  const float cosine = SnapToZero(std::cos(radians));
  const Matrix aboutOrigin{.xx = cosine, .xy = -sine, .yx = sine, .yy = cosine};
  return Translation(pivot.x, pivot.y) * aboutOrigin * Translation(-pivot.x, -pivot.y);
}

RectF Matrix::Map(const RectF& rect) const {
  const PointF a = Map(PointF{rect.left, rect.top});
  const PointF b = Map(PointF{rect.right, rect.top});
  const PointF c = Map(PointF{rect.right, rect.bottom});
  const PointF d = Map(PointF{rect.left, rect.bottom});
  return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
          std::max({a.y, b.y, c.y, d.y})};
}

std::optional<Matrix> Matrix::Inverse() const {
  const float determinant = xx * yy - xy * yx;
  if (!std::isnormal(determinant)) return std::nullopt;
  const Matrix linear{.xx = yy / determinant, .xy = -xy / determinant, .yx = -yx / determinant, .yy = xx / determinant};
  return linear * Translation(-dx, -dy);
}

Matrix Matrix::operator*(const Matrix& first) const {
  const PointF origin = Map(PointF{first.dx, first.dy});
  return {xx * first.xx + xy * first.yx, xx * first.xy + xy * first.yy, origin.x,
          yx * first.xx + yy * first.yx, yx * first.xy + yy * first.yy, origin.y};
}

}  // namespace zorv::gfx
