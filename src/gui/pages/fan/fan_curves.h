// The arithmetic of fan curves: duties and percentages, the order of a manual curve's points, and their pixels.
#pragma once

#include "gui/controls/display/line_graph.h"
#include "uefi/board/fan_variables.h"

namespace zorv::gui {

inline constexpr int kFullScale = 100;  // Both degrees and percent.
inline constexpr uint32_t kHottestManualPoint = efi::kHottestManualTemperature;
// In degrees, between the three points that the user can move.
inline constexpr uint32_t kManualPointGap = 5;

using efi::DutyToPercent;
using efi::PercentToDuty;

// Puts the temperatures in order, a gap apart, between `firstTemperature` and the hottest point.
void ClampManualCurve(efi::FanCurve& curve, uint32_t firstTemperature);

// Moves one of the three inner points as far towards a temperature and a percentage as it can go. It keeps its distance
// from its neighbours, and takes them along up or down so that the curve never falls.
void MoveManualPoint(efi::FanCurve& curve, size_t index, int temperature, int percent);

// Where a chart plots, in screen pixels: 0 to 100 degrees across, and 100 percent at the top.
struct PlotArea {
  int width = 0;
  int height = 0;

  // A point off the scale lands on the edge.
  Point ToPixels(uint32_t temperature, uint32_t duty) const;
  int TemperatureAt(int x) const;
  int PercentAt(int y) const;
};

FanCurveSet::Curve ChartToPixels(const efi::FanCurve& curve, PlotArea area);
FanCurveSet RecordToPixels(const efi::FanProfileRecord& record, PlotArea area);

}  // namespace zorv::gui
