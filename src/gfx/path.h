// An outline of one or more contours. Curves are turned into short lines as they are added.
#pragma once

#include <span>
#include <vector>

#include "gfx/geometry.h"

namespace zorv::gfx {

class Path {
 public:
  struct Contour {
    std::vector<PointF> points;
    bool closed = false;
  };

  static Path Polyline(std::span<const PointF> points);
  // The radius is reduced to half the shorter side; 0 gives a plain rectangle.
  static Path RoundRect(const RectF& rect, float radius);

  void MoveTo(PointF point);
  void LineTo(PointF point);
  void QuadTo(PointF control, PointF end);
  void CubicTo(PointF control1, PointF control2, PointF end);
  // Joins the contour's end to its start. Filling treats every contour as closed.
  void Close();

  std::span<const Contour> contours() const { return contours_; }
  RectF Bounds() const;

  void Transform(const Matrix& matrix);
  // The outline of the area that a pen of this width covers along the path.
  Path Stroked(float width) const;

 private:
  PointF current() const;

  std::vector<Contour> contours_;
};

}  // namespace zorv::gfx
