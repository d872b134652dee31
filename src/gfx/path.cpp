#include "gfx/path.h"

#include <cmath>

namespace zorv::gfx {
namespace {

constexpr float kFlatness = 0.03f;  // pixels between a curve and the lines that stand for it
constexpr int kMaxCurveSteps = 64;
constexpr float kQuarterCircleControl = 0.5522847f;  // along the tangent, in radii
constexpr float kMiterLimit = 4;                     // a longer tip, in stroke widths, is cut off

float Length(PointF v) { return std::sqrt(v.x * v.x + v.y * v.y); }

int CurveSteps(PointF p0, PointF p1, PointF p2, PointF p3) {
  const float bend = std::max(Length(p0 - p1 * 2 + p2), Length(p1 - p2 * 2 + p3));
  const float steps = std::sqrt(0.75f * bend / kFlatness);
  return steps < kMaxCurveSteps ? static_cast<int>(steps) + 1 : kMaxCurveSteps;
}

struct Segment {
  Segment(PointF from, PointF to)
      : length(Length(to - from)), normal(PointF{to.y - from.y, from.x - to.x} * (1 / length)) {}

  float length;
  PointF normal;  // of length 1, to the left of the direction of travel
};

void AddJoin(std::vector<PointF>& outline, PointF corner, const Segment& in, const Segment& out, float halfWidth) {
  const float cosine = in.normal.x * out.normal.x + in.normal.y * out.normal.y;
  const float sine = in.normal.x * out.normal.y - in.normal.y * out.normal.x;
  const bool outside = sine >= 0;
  const bool edgesMeet = outside ? (1 + cosine) * kMiterLimit * kMiterLimit >= 2
                                 : -sine * halfWidth <= (1 + cosine) * std::min(in.length, out.length);
  if (edgesMeet) {
    outline.push_back(corner + (in.normal + out.normal) * (halfWidth / (1 + cosine)));
    return;
  }
  outline.push_back(corner + in.normal * halfWidth);
  if (!outside) outline.push_back(corner);
  outline.push_back(corner + out.normal * halfWidth);
}

void AddLeftEdge(std::vector<PointF>& outline, const Path::Contour& line, float halfWidth) {
  const std::vector<PointF>& points = line.points;
  const size_t last = points.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    const PointF before = points[i == 0 ? last : i - 1];
    const PointF after = points[i == last ? 0 : i + 1];
    if (!line.closed && i == 0) {
      outline.push_back(points[i] + Segment(points[i], after).normal * halfWidth);
    } else if (!line.closed && i == last) {
      outline.push_back(points[i] + Segment(before, points[i]).normal * halfWidth);
    } else {
      AddJoin(outline, points[i], {before, points[i]}, {points[i], after}, halfWidth);
    }
  }
}

// A segment without length has no direction to offset along.
Path::Contour WithoutRepeatedPoints(Path::Contour contour) {
  const auto coincide = [](PointF a, PointF b) { return Length(a - b) < kFlatness / 10; };
  std::vector<PointF>& points = contour.points;
  points.erase(std::unique(points.begin(), points.end(), coincide), points.end());
  if (contour.closed && points.size() > 1 && coincide(points.front(), points.back())) points.pop_back();
  return contour;
}

}  // namespace

Path Path::Polyline(std::span<const PointF> points) {
  Path path;
  if (!points.empty()) path.contours_.push_back({.points = {points.begin(), points.end()}});
  return path;
}

Path Path::RoundRect(const RectF& rect, float radius) {
  struct Corner {
    PointF point, arriving, leaving;
  };
  const Corner corners[] = {{{rect.left, rect.top}, {0, -1}, {1, 0}},
                            {{rect.right, rect.top}, {1, 0}, {0, 1}},
                            {{rect.right, rect.bottom}, {0, 1}, {-1, 0}},
                            {{rect.left, rect.bottom}, {-1, 0}, {0, -1}}};
  radius = std::max(0.0f, std::min({radius, rect.width() / 2, rect.height() / 2}));
  const float control = radius * (1 - kQuarterCircleControl);
  Path path;
  for (const auto& [point, arriving, leaving] : corners) {
    path.LineTo(point - arriving * radius);
    if (radius > 0) path.CubicTo(point - arriving * control, point + leaving * control, point + leaving * radius);
  }
  path.Close();
  return path;
}

void Path::MoveTo(PointF point) { contours_.push_back({.points = {point}}); }

void Path::LineTo(PointF point) {
  if (contours_.empty() || contours_.back().closed) return MoveTo(point);
  contours_.back().points.push_back(point);
}

void Path::QuadTo(PointF control, PointF end) {
  const PointF start = current();
  CubicTo(start + (control - start) * (2.0f / 3), end + (control - end) * (2.0f / 3), end);
}

void Path::CubicTo(PointF control1, PointF control2, PointF end) {
  const PointF start = current();
  const int steps = CurveSteps(start, control1, control2, end);
  for (int step = 1; step < steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    const float s = 1 - t;
    LineTo(start * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) + end * (t * t * t));
  }
  LineTo(end);
}

void Path::Close() {
  if (!contours_.empty()) contours_.back().closed = true;
}

PointF Path::current() const { return contours_.empty() ? PointF{} : contours_.back().points.back(); }

RectF Path::Bounds() const {
  const PointF any = current();
  RectF bounds{any.x, any.y, any.x, any.y};
  for (const Contour& contour : contours_) {
    for (const PointF point : contour.points) {
      bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y), std::max(bounds.right, point.x),
                std::max(bounds.bottom, point.y)};
    }
  }
  return bounds;
}

void Path::Transform(const Matrix& matrix) {
  for (Contour& contour : contours_) {
    for (PointF& point : contour.points) point = matrix.Map(point);
  }
}

// The outline runs along one edge of the stroke and back along the other: one loop for an open line, two for a ring.
Path Path::Stroked(float width) const {
  Path stroke;
  for (const Contour& contour : contours_) {
    Contour line = WithoutRepeatedPoints(contour);
    if (line.points.size() < 2) continue;
    stroke.contours_.push_back({.points = {}, .closed = true});
    AddLeftEdge(stroke.contours_.back().points, line, width / 2);
    if (line.closed) stroke.contours_.push_back({.points = {}, .closed = true});
    std::reverse(line.points.begin(), line.points.end());
    AddLeftEdge(stroke.contours_.back().points, line, width / 2);
  }
  return stroke;
}

}  // namespace zorv::gfx
