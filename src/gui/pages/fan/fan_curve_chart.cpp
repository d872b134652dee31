/*
 * Draws a fan curve on a grid of temperature and duty, and lets the points of a manual curve be
 * moved by pointer or key. It works on its own draft, fan_, which Show replaces. A drag is marked
 * by grip_ and a keyboard hold by holdsPoint_, and the two exclude each other; both act on
 * current_ and go through MoveCurrentPoint. SetHoldsPoint does the reporting, so a drag is
 * reported once at its end and a key step each time.
 */
#include "gui/pages/fan/fan_curve_chart.h"

#include <cstdlib>

#include "base/format.h"
#include "engine/hii/strings.h"
#include "gfx/canvas.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/screen/main_window.h"
#include "gui/pages/tooltip.h"
#include "strings/fan.h"
#include "themes/fan.h"

namespace zorv::gui {
namespace {

using namespace themes::fan::chart;

constexpr int kPageStep = 10;  // In percent.

void DrawDisc(gfx::Canvas& canvas, Point center, int radius, const gfx::Paint& paint) {
  const Rect box = Rect::At(center.x, center.y, 0, 0).Outset(radius);
  canvas.DrawRoundRect(box, static_cast<float>(radius), paint);
}

}  // namespace

CFanCurveChart::CFanCurveChart(CView& parent) : CControl(parent) { view().SetPaints(true); }

void CFanCurveChart::Show(const FanDraft& fan) {
  fan_ = fan;
  view().Redraw();
}

Rect CFanCurveChart::plotBounds() const {
  return Rect::At(ScaleX(kPlot.left), ScaleY(kPlot.top), ScaleX(kPlot.width()), ScaleY(kPlot.height()));
}

// The plot counts from its own corner, the view from the panel's, hence the offset.
Point CFanCurveChart::ToView(uint32_t temperature, uint32_t duty) const {
  const Point inPlot = plot().ToPixels(temperature, duty);
  return {plotBounds().left + inPlot.x, plotBounds().top + inPlot.y};
}

Point CFanCurveChart::PositionOf(size_t point) const {
  return ToView(fan_.points.temperatures[point], fan_.points.duties[point]);
}

std::optional<size_t> CFanCurveChart::PointAt(const PointerEvent& event) const {
  // A preset curve fails the test at once, so its points can't be grabbed. Where two points
  // overlap, the one with the lower index wins.
  for (size_t point = kFirstMovable; fan_.manual() && point <= kLastMovable; ++point) {
    const Point center = PositionOf(point);
    if (std::abs(event.x - center.x) <= kPointReach && std::abs(event.y - center.y) <= kPointReach) return point;
  }
  return std::nullopt;
}

void CFanCurveChart::Draw(gfx::Canvas& canvas) {
  const gfx::RectF panel{0, 0, view().width(), view().height()};
  canvas.DrawRoundRect(panel, kPanelRadius, gfx::Fill(grayedLook() ? kInactivePanel : kEditablePanel));
  // Half a pixel inwards, so that the stroke is not cut off at the view's edge.
  canvas.DrawRoundRect(panel.Inset(0.5f), kPanelRadius, gfx::Stroke(focused() ? palette::kAccent : palette::kDivider));
  DrawScales(canvas);
  if (!fan_.manual()) return DrawCurve(canvas, fan_.record.CurveOf(fan_.record.profile), false);

  // The saved curve goes under the edited one, and only when there is a change to compare.
  if (fan_.changed())
    canvas.DrawPolyline(Outline(fan_.record.manual, fan_.record.stopEnabled), gfx::Stroke(kSavedCurve, kCurveWidth));
  DrawCurve(canvas, fan_.points, fan_.stop);
  for (size_t point = kFirstMovable; point <= kLastMovable; ++point) DrawPoint(canvas, point);
}

void CFanCurveChart::DrawScales(gfx::Canvas& canvas) const {
  const Rect area = plotBounds();
  gfx::Font& font = GetFont(ScaleY(palette::kSizeCaption));
  const gfx::Paint ink = gfx::Fill(grayedLook() ? palette::kTextGrayed : palette::kTextMuted);
  for (uint32_t mark = 0; mark <= kFullScale; mark += kGridStep) {
    // One mark stands for degrees and percent alike: a mark of 50 gives the vertical line at 50
    // degrees and the horizontal one at 50%.
    const Point at = ToView(mark, PercentToDuty(mark));
    const gfx::Paint line = gfx::Fill(mark == 0 ? kAxis : kGrid);
    canvas.DrawRect(Rect{at.x, area.top, at.x + 1, area.bottom}, line);
    canvas.DrawRect(Rect{area.left + 1, at.y, area.right + 1, at.y + 1}, line);
    if (mark % kScaleStep != 0) continue;

    const Text degrees = Format(u"%d°C", mark), percent = Format(u"%d%%", mark);
    canvas.DrawText(degrees, {at.x - font.Measure(degrees) / 2, area.bottom + ScaleY(kScaleDrop)}, font, ink);
    // Right-aligned before the axis. A third of the font size below the line puts the middle of
    // the digits about level with it.
    canvas.DrawText(percent, {area.left - kScaleGap - font.Measure(percent), at.y + font.size() / 3}, font, ink);
  }
}

// From the chart's origin to its right edge. A manual curve is level, or off, up to its first movable point.
std::vector<gfx::PointF> CFanCurveChart::Outline(const FanCurve& curve, bool stop) const {
  std::vector<gfx::PointF> line;
  const auto add = [&](uint32_t temperature, uint32_t duty) {
    const Point at = ToView(temperature, duty);
    // Drops repeats, such as the four points at 100 degrees in a full-speed curve.
    if (line.empty() || line.back() != gfx::PointF{at.x, at.y}) line.emplace_back(at.x, at.y);
  };
  const size_t first = fan_.manual() ? kFirstMovable : 0;
  add(0, 0);
  // With the first point at 40 degrees and duty D, a fan that stops runs (0,0), (40,0), (40,D),
  // and one that does not runs (0,0), (0,D), (40,D).
  stop ? add(curve.temperatures[first], 0) : add(0, curve.duties[first]);
  for (size_t point = first; point < FanCurve::kPointCount; ++point)
    add(curve.temperatures[point], curve.duties[point]);
  add(kFullScale, curve.duties.back());
  return line;
}

void CFanCurveChart::DrawCurve(gfx::Canvas& canvas, const FanCurve& curve, bool stop) const {
  const Color color = grayedLook() ? kInactiveCurve : kCurve;
  const std::vector<gfx::PointF> line = Outline(curve, stop);
  gfx::Path below = gfx::Path::Polyline(line);
  // The outline starts at the origin and ends at the right edge, so this corner is all the fill
  // needs to close along the axis.
  below.LineTo({plotBounds().right, plotBounds().bottom});
  canvas.DrawPath(below, gfx::Fill(gfx::WithAlpha(color, kAreaAlpha)));
  canvas.DrawPolyline(line, gfx::Stroke(color, kCurveWidth));
}

void CFanCurveChart::DrawPoint(gfx::Canvas& canvas, size_t point) const {
  const Point center = PositionOf(point);
  const bool moving = point == current_ && (grip_ || holdsPoint_);
  const bool chosen = moving || (point == current_ && focused());
  const Color rim = grayedLook() ? kInactiveCurve : chosen || point == hoveredPoint_ ? palette::kAccentBright : kCurve;
  if (chosen) {
    DrawDisc(canvas, center, kHaloRadius, gfx::Fill(gfx::WithAlpha(rim, kHaloAlpha)));
    DrawDisc(canvas, center, kHaloRadius, gfx::Stroke(rim));
  }
  DrawDisc(canvas, center, kPointRadius, gfx::Fill(moving ? palette::kTextBright : chosen ? rim : kEditablePanel));
  DrawDisc(canvas, center, kPointRadius, gfx::Stroke(rim, kCurveWidth));
}

void CFanCurveChart::OnLeftDown(const PointerEvent& event) {
  const std::optional<size_t> point = PointAt(event);
  if (!point) return;
  current_ = *point;
  // Cleared without SetHoldsPoint, so the press alone reports nothing.
  holdsPoint_ = false;
  // Keeps the distance between pointer and point, so the point does not jump: pressed at x 117
  // with the point at 120, a drag to 150 asks for 153.
  grip_ = Point{PositionOf(current_).x - event.x, PositionOf(current_).y - event.y};
  view().Redraw();
}

void CFanCurveChart::OnDrag(const PointerEvent& event) {
  if (!grip_) return;
  MoveCurrentPoint(plot().TemperatureAt(event.x + grip_->x - plotBounds().left),
                   plot().PercentAt(event.y + grip_->y - plotBounds().top));
  ShowReading({event.x, event.y});
}

void CFanCurveChart::OnLeftUp(const PointerEvent&) {
  // A release without a grip, as after a press beside the points, does nothing.
  if (std::exchange(grip_, std::nullopt)) SetHoldsPoint(false);
}

void CFanCurveChart::OnPointerEnter(const PointerEvent& event) { SetHoveredPoint(PointAt(event)); }

void CFanCurveChart::OnPointerLeave(const PointerEvent&) { SetHoveredPoint(std::nullopt); }

void CFanCurveChart::SetHoveredPoint(std::optional<size_t> point) {
  GetMainWindow().SetPointerShape(point ? PointerShape::kHand : PointerShape::kArrow);
  if (std::exchange(hoveredPoint_, point) != point) view().Redraw();
}

bool CFanCurveChart::OnKey(ControlAction action) {
  using enum ControlAction;
  // Swallows keys during a drag, since they could change current_ under the pointer.
  if (grip_) return true;
  // kAbort puts a held point down where it is and does not bring back its old place. With none
  // held it goes on to CControl.
  if (action == kSelect || (action == kAbort && holdsPoint_)) {
    SetHoldsPoint(!holdsPoint_);
  } else if (holdsPoint_) {
    return MoveByKey(action) || CControl::OnKey(action);
  } else if (action == kLeft && current_ > kFirstMovable) {
    --current_;
  } else if (action == kRight && current_ < kLastMovable) {
    ++current_;
  } else {
    return CControl::OnKey(action);
  }
  view().Redraw();
  return true;
}

bool CFanCurveChart::MoveByKey(ControlAction action) {
  using enum ControlAction;
  constexpr struct {
    ControlAction action;
    int degrees;
    int percent;
  } kSteps[] = {{kLeft, -1, 0}, {kRight, 1, 0},          {kUp, 0, 1},
                {kDown, 0, -1}, {kPageUp, 0, kPageStep}, {kPageDown, 0, -kPageStep}};
  for (const auto& step : kSteps) {
    if (step.action != action) continue;
    // Signed, so that one step down from 0 becomes -1 and not a huge number. A page up from 45%
    // asks for 55%.
    MoveCurrentPoint(static_cast<int>(fan_.points.temperatures[current_]) + step.degrees,
                     static_cast<int>(DutyToPercent(fan_.points.duties[current_])) + step.percent);
    // The point is already held; this moves the reading along and reports the step.
    SetHoldsPoint(true);
    return true;
  }
  return false;
}

void CFanCurveChart::OnFocusIn() {
  CControl::OnFocusIn();
  view().Redraw();
}

void CFanCurveChart::OnFocusOut() {
  CControl::OnFocusOut();
  view().Redraw();
  // A held point is put down, or the arrow keys would still move it when the focus returns.
  if (holdsPoint_) SetHoldsPoint(false);
}

void CFanCurveChart::SetHoldsPoint(bool on) {
  holdsPoint_ = on;
  on ? ShowReading(PositionOf(current_)) : HideTooltip();
  view().Redraw();
  Report(ControlEventCode::kActivated);
}

void CFanCurveChart::MoveCurrentPoint(int temperature, int percent) {
  const FanCurve before = fan_.points;
  MoveManualPoint(fan_.points, current_, temperature, percent);
  // A move that leaves the curve as it was needs no redraw.
  if (fan_.points != before) view().Redraw();
}

void CFanCurveChart::ShowReading(Point anchor) const {
  const Text reading = Format(engine::EngineText(str::kFanPointReading), fan_.points.temperatures[current_],
                              DutyToPercent(fan_.points.duties[current_]));
  ShowTooltip(reading, {view().absX() + anchor.x, view().absY() + anchor.y}, kReadingWidth);
}

}  // namespace zorv::gui
