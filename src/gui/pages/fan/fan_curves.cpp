#include "gui/pages/fan/fan_curves.h"

#include <algorithm>

namespace zorv::gui {
namespace {

using efi::FanCurve;

constexpr size_t kLastPoint = FanCurve::kPointCount - 1;

// value * to / from, to the nearest.
int Rescale(int value, int from, int to) { return from > 0 ? (2 * value * to + from) / (2 * from) : 0; }

// Stored curves can be out of order, which std::clamp does not allow.
int Between(int value, uint32_t lowest, uint32_t highest) {
  return std::max(std::min(value, static_cast<int>(highest)), static_cast<int>(lowest));
}

}  // namespace

void ClampManualCurve(FanCurve& curve, uint32_t firstTemperature) {
  auto& t = curve.temperatures;
  t[0] = firstTemperature;
  for (uint32_t i = 1; i <= kLastPoint; ++i) t[i] = std::max(t[i], firstTemperature + kManualPointGap * (i - 1));
  t[4] = std::min(t[4], kHottestManualPoint);
  t[3] = std::min(t[3], t[4]);
  t[2] = std::min(t[2], t[3] - kManualPointGap);
  t[1] = std::min(t[1], t[2] - kManualPointGap);
}

void MoveManualPoint(FanCurve& curve, size_t index, int temperature, int percent) {
  auto& [temperatures, duties] = curve;
  const uint32_t coolest = temperatures[index - 1] + (index == 1 ? 0 : kManualPointGap);
  const uint32_t hottest = temperatures[index + 1] - (index + 1 == kLastPoint ? 0 : kManualPointGap);
  temperatures[index] = static_cast<uint32_t>(Between(temperature, coolest, hottest));

  percent = Between(percent, DutyToPercent(duties.front()), DutyToPercent(duties.back()));
  const uint32_t duty = duties[index] = PercentToDuty(static_cast<uint32_t>(percent));
  for (size_t i = 1; i < kLastPoint; ++i) duties[i] = i < index ? std::min(duties[i], duty) : std::max(duties[i], duty);
}

Point PlotArea::ToPixels(uint32_t temperature, uint32_t duty) const {
  const auto degrees = static_cast<int>(std::min<uint32_t>(temperature, kFullScale));
  const auto percent = static_cast<int>(DutyToPercent(std::min(duty, FanCurve::kFullDuty)));
  return {Rescale(degrees, kFullScale, width), Rescale(kFullScale - percent, kFullScale, height)};
}

int PlotArea::TemperatureAt(int x) const { return Rescale(x, width, kFullScale); }

int PlotArea::PercentAt(int y) const { return Rescale(height - y, height, kFullScale); }

FanCurveSet::Curve ChartToPixels(const FanCurve& curve, PlotArea area) {
  FanCurveSet::Curve points;
  for (size_t i = 0; i < points.size(); ++i) points[i] = area.ToPixels(curve.temperatures[i], curve.duties[i]);
  return points;
}

FanCurveSet RecordToPixels(const efi::FanProfileRecord& record, PlotArea area) {
  return {static_cast<uint32_t>(record.profile),
          {ChartToPixels(record.standard, area), ChartToPixels(record.turbo, area), ChartToPixels(record.silent, area),
           ChartToPixels(record.fullSpeed, area), ChartToPixels(record.manual, area)}};
}

}  // namespace zorv::gui
