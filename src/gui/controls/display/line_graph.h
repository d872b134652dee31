// A small chart: either a scrolling history with one sample for each pixel column, or the chosen curve of a fan.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

// The curves of one fan in the order its profile stores them, already in the chart's pixels.
struct FanCurveSet {
  using Curve = std::array<Point, 5>;

  // The profile's own numbering of its choice, which is not the order of the curves.
  uint32_t selector = 0;
  std::array<Curve, 5> curves{};
};

class CLineGraph : public CControl {
 public:
  explicit CLineGraph(CView& parent);

  // The sample that reaches the top edge. Without one, no history is drawn.
  void ShowHistory(uint16_t maximum);
  // At the right edge; the oldest drops out at the left.
  void AddSample(uint16_t sample);
  void ShowFanCurve(const FanCurveSet& fan);

  // A Width also empties the history.
  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &view(); }

  void Draw(gfx::Canvas& canvas) override;

 private:
  void DrawHistory(gfx::Canvas& canvas) const;
  void DrawFanCurve(gfx::Canvas& canvas, const FanCurveSet& fan) const;

  std::vector<uint16_t> samples_;
  uint16_t maximum_ = 0;
  std::optional<FanCurveSet> fan_;
  Point margin_;
  Color curveColor_;
};

}  // namespace zorv::gui
