#include "gui/pages/qx_mode/monitor.h"

#include <algorithm>

#include "base/format.h"
#include "gui/controls/display/animated_image.h"
#include "gui/controls/display/line_graph.h"
#include "gui/pages/access.h"
#include "gui/pages/fan/fan_config.h"
#include "gui/pages/fan/fan_curves.h"
#include "gui/pages/fan/fan_page.h"
#include "gui/pages/qx_mode/card.h"
#include "strings/qx_mode.h"

namespace zorv::gui {
namespace {

using namespace themes::qx;

constexpr uint16_t kHottestSample = 100;
constexpr int64_t kFastFanRpm = 1000;
constexpr int kScaleMarks = 3;
constexpr int kScaleStep = 50;
constexpr efi::StringId kFanNames[BoardInfoProviders::kQxModeFanRows] = {str::kCpuFanRow, str::kChassisFanRow};

}  // namespace

NodePtr QxMonitor::Reading::Show(const Style& style) {
  return label = Label(style, [this] { return text; });
}

void QxMonitor::Reading::Take() {
  text = FormatBoardInfoLine(line, &fanSpeed).value_or(text);
  label->ApplyNodeUpdates();
}

void QxMonitor::AddTo(GuiNode& page) {
  AddCard(page, kTemperatureCard, art::kTemperatureIcon, str::kCpuTemperatureTitle);
  Add(page, {
                history_ = Node(ControlTypeCode::kLineGraph, kHistoryGraph),
                processorTemperature_.Show(kTemperatureReading),
                PictureBox(kVoltageCard.plate()),
                Label(kVoltageTitle, str::kCoreVoltageTitle),
                readings_[kCoreVoltage].Show(kVoltageReading),
                PictureBox(kVoltageRule),
                Label(kBoardTemperatureTitle, str::kBoardTemperatureTitle),
                readings_[kBoardTemperature].Show(kBoardTemperatureReading),
            });
  AddFans(page);
  AddFanChart(page);
}

void QxMonitor::AddFans(GuiNode& page) {
  AddCard(page, kFansCard, art::kFansIcon, str::kFanProfileTitle);
  for (int row = 0; row < std::ssize(kFanNames); ++row) {
    Reading& reading = readings_[static_cast<size_t>(row)];
    reading.fan = Node(ControlTypeCode::kAnimatedImage, FanPicture(row));
    Add(page,
        {PictureBox(FanWell(row)), reading.fan, Label(FanName(row), kFanNames[row]), reading.Show(FanSpeed(row))});
  }
}

void QxMonitor::AddFanChart(GuiNode& page) {
  AddCard(page, kFanChartCard, art::kFanCurveIcon, str::kCpuFanChart);
  page.AppendChildNode(fanChart_ = Node(ControlTypeCode::kLineGraph, kFanChart));
  for (int mark = 0; mark < kScaleMarks; ++mark) {
    Add(page, {Label(DutyMark(mark), Format(u"%d%%", mark * kScaleStep)),
               Label(TemperatureMark(mark), Format(u"%d\u00B0C", mark * kScaleStep))});
  }
  page.AppendChildNode(ForAdministrator(Button(kFanControlButton, str::kFanControlButton, EnterWFanPage)));
}

void QxMonitor::Start() {
  history_->widgetAs<CLineGraph>()->ShowHistory(kHottestSample);
  for (Reading& reading : readings_) reading.Take();
  processorTemperature_.Take();
  UpdateFanAnimations(true);
  IgnoreError(LoadWFanConfig());
  RefreshFanChart();
}

void QxMonitor::RefreshQxModeMonitor() {
  readings_[position_].Take();
  position_ = (position_ + 1) % readings_.size();
  if (position_ == 0) FinishRound();
}

void QxMonitor::FinishRound() {
  UpdateFanAnimations(true);
  const int64_t degrees = GetBoardValue(BoardChannel::kProcessorTemperature);
  history_->widgetAs<CLineGraph>()->AddSample(static_cast<uint16_t>(std::clamp<int64_t>(degrees, 0, kHottestSample)));
  processorTemperature_.Take();
}

void QxMonitor::UpdateFanAnimations(bool run) {
  for (const Reading& reading : std::span{readings_}.first(std::size(kFanNames))) {
    CAnimatedImage& fan = *reading.fan->widgetAs<CAnimatedImage>();
    fan.SetStaticImage(reading.fanSpeed == 0 ? art::kFanStopped : 0);
    fan.SetAnimationMode(reading.fanSpeed < kFastFanRpm ? AnimationMode::kSlowFan : AnimationMode::kFastFan);
    fan.EnableAnimation(run && reading.fanSpeed != 0);
  }
}

void QxMonitor::RefreshFanChart() {
  CLineGraph& chart = *fanChart_->widgetAs<CLineGraph>();
  const int margins = 2 * ScaleX(kFanChartMargin);
  chart.ShowFanCurve(
      RecordToPixels(PublishedFan(FanId::kCpu), {chart.view().width() - margins, chart.view().height() - margins}));
}

}  // namespace zorv::gui
