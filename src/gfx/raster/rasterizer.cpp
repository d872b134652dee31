/*
 * Computes antialiased coverage one row at a time by summing signed areas. Each line of a path is
 * first cut to the area and stored as a downward edge with its winding. Then, from top to bottom,
 * the edges that cross a row leave differences in a row of cells, and a running sum turns these
 * into spans for the sink. All lines must be added before the single run, which sorts them. The
 * cells are cleared as they are read, so each row starts from zero.
 */
#include "gfx/raster/rasterizer.h"

#include <cmath>
#include <utility>

#include "gfx/color.h"

namespace zorv::gfx {
namespace {

// Each edge adds, to the cells of the row that it crosses, how much more of a pixel is covered there than in the cell
// to the left. A running sum along the row then gives exact areas, and stays constant between edges.
class Rasterizer {
 public:
  // Two spare cells are needed: an edge on the right side falls in cell `width` and also writes to
  // the one after it.
  Rasterizer(const Rect& area, bool antiAlias, SpanSink& sink)
      : area_(area),
        antiAlias_(antiAlias),
        sink_(sink),
        cells_(static_cast<size_t>(area.width()) + 2),
        coverage_(cells_.size()) {}

  void AddLine(PointF from, PointF to);
  void Run();

 private:
  // In pixels from the area's corner, and within the area.
  struct Edge {
    float top, bottom;
    float xAtTop, slope;
    // 1 for a line that ran downwards, -1 for one that ran upwards.
    float winding;
  };
  struct Interval {
    int begin, end;
  };

  void Accumulate(const Edge& edge, float y);
  void EmitRow(int y);
  uint8_t Coverage(float sum) const;

  Rect area_;
  bool antiAlias_;
  SpanSink& sink_;
  std::vector<Edge> edges_;
  std::vector<float> cells_;
  std::vector<uint8_t> coverage_;
  std::vector<Interval> touched_;  // sorted by begin
};

// What lies beside the area is pressed flat against its side, which leaves the winding inside it unchanged.
void Rasterizer::AddLine(PointF from, PointF to) {
  const float winding = from.y < to.y ? 1 : -1;
  if (winding < 0) std::swap(from, to);
  // Corners far outside the area would lose too much precision as floats.
  const double x0 = double{from.x} - area_.left;
  const double y0 = double{from.y} - area_.top;
  const double top = std::max(y0, 0.0);
  const double bottom = std::min<double>(double{to.y} - area_.top, area_.height());
  // Horizontal lines leave here too, so the division for the slope never has a zero divisor.
  if (top >= bottom) return;

  const double slope = (double{to.x} - from.x) / (double{to.y} - from.y);
  const double width = area_.width();
  const auto xAt = [&](double y) { return std::clamp(x0 + (y - y0) * slope, 0.0, width); };
  const auto yAt = [&](double x) { return slope == 0 ? top : std::clamp(y0 + (x - x0) / slope, top, bottom); };
  // The line is cut where it crosses the two sides. With a width of 10 and a height of 20, a line
  // from (-5, 0) to (15, 20) gives rows 0 to 5 flat at x = 0, rows 5 to 15 running from 0 to 10,
  // and rows 15 to 20 flat at x = 10. A vertical line has both middle cuts at its top, so only the
  // last piece remains.
  const double cuts[] = {top, std::min(yAt(0), yAt(width)), std::max(yAt(0), yAt(width)), bottom};
  for (size_t i = 0; i + 1 < std::size(cuts); ++i) {
    Edge edge{static_cast<float>(cuts[i]), static_cast<float>(cuts[i + 1]), static_cast<float>(xAt(cuts[i])), 0,
              winding};
    if (edge.bottom - edge.top < 1e-6f) continue;
    // Taken from the clamped ends, so that pieces beside the area become vertical.
    edge.slope = (static_cast<float>(xAt(cuts[i + 1])) - edge.xAtTop) / (edge.bottom - edge.top);
    edges_.push_back(edge);
  }
}

void Rasterizer::Run() {
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  // The edges that cross the current row are those in [active, waiting).
  auto active = edges_.begin();
  auto waiting = edges_.begin();
  for (int row = 0; row < area_.height(); ++row) {
    const auto y = static_cast<float>(row);
    while (waiting != edges_.end() && waiting->top < y + 1) ++waiting;
    for (auto edge = active; edge != waiting; ++edge) {
      Accumulate(*edge, y);
      // A finished edge trades places with the first active one, which has already been counted
      // for this row, so none is skipped or counted twice. Edges from `waiting` on keep their
      // sorted order.
      if (edge->bottom <= y + 1) std::iter_swap(edge, active++);
    }
    EmitRow(area_.top + row);
  }
}

void Rasterizer::Accumulate(const Edge& edge, float y) {
  const float top = std::max(edge.top, y);
  const float bottom = std::min(edge.bottom, y + 1);
  const auto xAt = [&](float at) {
    return std::clamp(edge.xAtTop + (at - edge.top) * edge.slope, 0.0f, static_cast<float>(area_.width()));
  };
  const float left = std::min(xAt(top), xAt(bottom));
  const float right = std::max(xAt(top), xAt(bottom));
  const float height = (bottom - top) * edge.winding;

  const int first = static_cast<int>(left);
  const int last = static_cast<int>(right);
  for (int cell = first; cell <= last; ++cell) {
    const auto x = static_cast<float>(cell);
    const float from = std::max(left, x);
    const float to = std::min(right, x + 1);
    // A sloping edge gives each cell height in proportion to the width it crosses there. Within
    // one cell left may equal right, so that case must not divide.
    const float share = first == last ? height : height * (to - from) / (right - left);
    const float middle = (from + to) / 2 - x;
    // An upright edge through the whole row at x = 2.25 adds 0.75 to cell 2 and 0.25 to cell 3, so
    // the running sum is 0.75 in pixel 2 and 1 from pixel 3 on.
    cells_[static_cast<size_t>(cell)] += share * (1 - middle);
    cells_[static_cast<size_t>(cell) + 1] += share * middle;
  }
  auto place = touched_.end();
  while (place != touched_.begin() && place[-1].begin > first) --place;
  // The end is exclusive, and cell last + 1 was written as well.
  touched_.insert(place, {first, last + 2});
}

void Rasterizer::EmitRow(int y) {
  const int width = area_.width();
  float sum = 0;
  int x = 0;
  for (size_t i = 0; i < touched_.size();) {
    auto [begin, end] = touched_[i];
    while (++i < touched_.size() && touched_[i].begin <= end) end = std::max(end, touched_[i].end);

    // Between runs of touched cells the sum does not change. Nothing is sent after the last run,
    // because the windings of closed contours cancel out there.
    if (begin > x && Coverage(sum) != 0) sink_.EvenSpan(area_.left + x, y, begin - x, Coverage(sum));
    for (auto cell = static_cast<size_t>(begin); cell < static_cast<size_t>(end); ++cell) {
      sum += std::exchange(cells_[cell], 0.0f);
      coverage_[cell] = Coverage(sum);
    }
    // The end may lie up to two cells beyond the area, where there are no pixels.
    x = std::min(end, width);
    if (x > begin) sink_.Span(area_.left + begin, y, x - begin, coverage_.data() + begin);
  }
  touched_.clear();
}

uint8_t Rasterizer::Coverage(float sum) const {
  // Overlapping contours of the same direction sum to more than 1 and count as full; those of
  // opposite direction cancel and leave a hole.
  const float covered = std::min(std::abs(sum), 1.0f);
  if (!antiAlias_) return covered >= 0.5f ? kOpaque : 0;
  return static_cast<uint8_t>(covered * kOpaque + 0.5f);
}

}  // namespace

void Rasterize(const Path& path, const Rect& clip, bool antiAlias, SpanSink& sink) {
  const Rect area = path.Bounds().RoundOut().Intersection(clip);
  if (area.empty()) return;
  Rasterizer rasterizer(area, antiAlias, sink);
  for (const Path::Contour& contour : path.contours()) {
    // Starting from the last point adds the closing line. A contour must have at least one point.
    PointF previous = contour.points.back();
    for (const PointF point : contour.points) {
      // Returning before Run means that the sink has received nothing yet. Adding x and y tests
      // both at once.
      if (!std::isfinite(point.x + point.y) || !std::isfinite(previous.x + previous.y)) return;
      rasterizer.AddLine(std::exchange(previous, point), point);
    }
  }
  rasterizer.Run();
}

}  // namespace zorv::gfx
