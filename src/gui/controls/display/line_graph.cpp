#include "gui/controls/display/line_graph.h"

#include <algorithm>

#include "artwork/controls.h"
#include "gfx/canvas.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr std::array<size_t, 5> kCurveBySelector{0, 2, 1, 4, 3};
// This selector's curve starts level with its second point.
constexpr uint32_t kLevelStartSelector = 3;

constexpr Color kHistoryEdge = 0x77FFFFFF;
constexpr float kCurveWidth = 2;

}  // namespace

CLineGraph::CLineGraph(CView& parent) : CControl(parent), curveColor_(palette::kAccent) { view().SetPaints(true); }

void CLineGraph::ShowHistory(uint16_t maximum) {
  maximum_ = maximum;
  fan_.reset();
  view().Redraw();
}

void CLineGraph::AddSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  view().Redraw();
}

void CLineGraph::ShowFanCurve(const FanCurveSet& fan) {
  fan_ = fan;
  view().Redraw();
}

void CLineGraph::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  if (const auto width = style.Get(style::Width)) samples_.assign(static_cast<size_t>(std::max(*width, 0)), 0);
  style.Read(style::GraphMarginX, margin_.x);
  style.Read(style::GraphMarginY, margin_.y);
  style.Read(style::CurveColor, curveColor_);
  if (theme().picture.normal) view().ShowBackgroundImage(theme().picture.normal);
}

void CLineGraph::Draw(gfx::Canvas& canvas) {
  CControl::Draw(canvas);
  fan_ ? DrawFanCurve(canvas, *fan_) : DrawHistory(canvas);
}

void CLineGraph::DrawHistory(gfx::Canvas& canvas) const {
  if (maximum_ == 0 || samples_.empty()) return;
  const int height = view().height();
  std::vector<gfx::PointF> edge;
  for (const uint16_t sample : samples_)
    edge.emplace_back(edge.size(), height - height * std::min(sample, maximum_) / maximum_);

  if (const auto fill = LoadImage(theme().picture.normal.WithId(art::kGraphFill))) {
    gfx::Path area = gfx::Path::Polyline(edge);
    area.LineTo({edge.back().x, height});
    area.LineTo({0, height});
    const gfx::Canvas::Scope scope{canvas};
    canvas.ClipPath(area);
    canvas.DrawBitmap(*fill, gfx::RectF{0, 0, view().width(), height});
  }
  canvas.DrawPolyline(edge, gfx::Stroke(kHistoryEdge));
}

void CLineGraph::DrawFanCurve(gfx::Canvas& canvas, const FanCurveSet& fan) const {
  if (fan.selector >= kCurveBySelector.size()) return;
  FanCurveSet::Curve curve = fan.curves[kCurveBySelector[fan.selector]];
  if (fan.selector == kLevelStartSelector) curve[0].y = curve[1].y;

  const gfx::PointF origin{margin_.x, margin_.y};
  std::vector<gfx::PointF> line{{margin_.x, contentView().height() - margin_.y}, origin + gfx::PointF{0, curve[0].y}};
  for (const Point& point : curve) line.push_back(origin + gfx::PointF{point.x, point.y});
  line.emplace_back(view().width() - margin_.x, line.back().y);
  canvas.DrawPolyline(line, gfx::Stroke(curveColor_, kCurveWidth));
}

}  // namespace zorv::gui
