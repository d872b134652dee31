#include "gui/pages/advanced/monitor_panel.h"

#include <array>

#include "gui/framework/application.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/info/board_info.h"
#include "gui/pages/page_builder.h"
#include "strings/board_info.h"
#include "themes/monitor_panel.h"

namespace zorv::gui {
namespace {

using namespace themes::monitor;

struct Reading {
  efi::StringId label;
  BoardLine line;
};

// Group by group.
constexpr Reading kReadings[] = {
    {str::kCpuFrequency, BoardLine::kProcessorMhz},
    {str::kCpuTemperature, BoardLine::kProcessorTemperature},
    {str::kBaseClock, BoardLine::kBaseClock},
    {str::kCpuRatio, BoardLine::kRatio},
    {str::kCoreVoltage, BoardLine::kCoreVoltage},

    {str::kMemoryFrequency, BoardLine::kMemoryMhz},
    {str::kMemoryVoltage, BoardLine::kDramVoltage},
    {str::kMemoryCapacity, BoardLine::kMemoryMegabytes},

    {str::kRail12V, BoardLine::kRail12V},
    {str::kRail5V, BoardLine::kRail5V},
    {str::kRail3V3, BoardLine::kRail3V3},
};

struct ReadingGroup {
  efi::StringId title;
  size_t rows;
};

constexpr ReadingGroup kGroups[] = {
    {str::kCpuGroup, BoardInfoProviders::kCpuRows},
    {str::kMemoryGroup, BoardInfoProviders::kMemoryRows},
    {str::kVoltageGroup, BoardInfoProviders::kVoltageRows},
};
static_assert(kGroups[0].rows + kGroups[1].rows + kGroups[2].rows == std::size(kReadings));

// The readings by their place in kReadings, in the order the sensors are asked.
constexpr size_t kRefreshOrder[] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10};
static_assert(std::size(kRefreshOrder) == std::size(kReadings));

// A sensor can be slow, so each tick reads only one. The panel shows them together once it has read them all.
class MonitorPanel {
 public:
  MonitorPanel() : node_(Page(kMonitorPanel, {.onTick = [this] { RefreshMonitorPanel(); }}, {})) {
    values_.fill(u"N/A");
    for (size_t index = 0; index < values_.size(); ++index) Read(index);

    const NodePtr list = Row(kList, {Group(kTitleRow, {PictureBox(kIcon), Label(kTitle, str::kHardwareMonitor)})});
    size_t first = 0;
    for (const ReadingGroup& group : kGroups) {
      if (group.rows == 0) continue;
      // A line parts two groups; none stands under the panel's title.
      if (first > 0) list->AppendChildNode(PictureBox(kSeparator));
      AppendGroup(*list, group, first);
      first += group.rows;
    }
    node_->AppendChildNode(list);
  }

  const NodePtr& node() const { return node_; }

 private:
  void AppendGroup(GuiNode& list, const ReadingGroup& group, size_t first) {
    list.AppendChildNode(Label(kGroupTitle, group.title));
    for (size_t row = 0; row < group.rows; ++row) {
      const bool alone = row + 1 == group.rows && group.rows % 2 != 0;
      const Style width = style::Width(alone ? kFullWidth : kHalfWidth);
      const size_t index = first + row;
      list.AppendChildNode(
          Group(kReading | width, {Label(kReadingLabel | width, kReadings[index].label),
                                   Label(kReadingValue | width, [this, index] { return values_[index]; })}));
    }
  }

  void Read(size_t index) { values_[index] = FormatBoardInfoLine(kReadings[index].line).value_or(values_[index]); }

  void RefreshMonitorPanel() {
    if (!AdvancedModeInFront() || GetApplication().pointerBusy()) return;
    if (next_ == values_.size()) {
      node_->ApplyNodeUpdates();
      next_ = 0;
    }
    Read(kRefreshOrder[next_++]);
  }

  NodePtr node_;
  std::array<Text, std::size(kReadings)> values_;
  size_t next_ = 0;
};

}  // namespace

NodePtr BuildMonitorPanel() { return PerRun<MonitorPanel>().node(); }

}  // namespace zorv::gui
