// The chart of a fan's curve. In the Manual profile the three inner points can be dragged, or chosen with the arrow
// keys, picked up with Enter and moved. It reports kActivated when a drag has ended and after each such key.
#pragma once

#include <optional>

#include "gui/framework/widgets/control.h"
#include "gui/pages/fan/fan_curves.h"
#include "gui/pages/fan/fan_draft.h"

namespace zorv::gui {

class CFanCurveChart : public CControl {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CFanCurveChart"};

  explicit CFanCurveChart(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  void Show(const FanDraft& fan);
  const FanCurve& points() const { return fan_.points; }
  // The arrow keys move a point.
  bool holdsPoint() const { return holdsPoint_; }
  // Relative to the view.
  Point PositionOf(size_t point) const;

  void PickStateColours() override { view().Redraw(); }
  void Draw(gfx::Canvas& canvas) override;

  void OnLeftDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  static constexpr size_t kFirstMovable = 1;
  static constexpr size_t kLastMovable = 3;

  Rect plotBounds() const;
  PlotArea plot() const { return {plotBounds().width(), plotBounds().height()}; }
  Point ToView(uint32_t temperature, uint32_t duty) const;
  std::optional<size_t> PointAt(const PointerEvent& event) const;

  void DrawScales(gfx::Canvas& canvas) const;
  std::vector<gfx::PointF> Outline(const FanCurve& curve, bool stop) const;
  void DrawCurve(gfx::Canvas& canvas, const FanCurve& curve, bool stop) const;
  void DrawPoint(gfx::Canvas& canvas, size_t point) const;

  void SetHoveredPoint(std::optional<size_t> point);
  void SetHoldsPoint(bool on);
  bool MoveByKey(ControlAction action);
  void MoveCurrentPoint(int temperature, int percent);
  void ShowReading(Point anchor) const;

  FanDraft fan_;
  size_t current_ = kFirstMovable;
  std::optional<size_t> hoveredPoint_;
  // During a drag: from the pointer to the middle of the point.
  std::optional<Point> grip_;
  bool holdsPoint_ = false;
};

}  // namespace zorv::gui
