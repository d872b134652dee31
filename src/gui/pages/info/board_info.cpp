#include "gui/pages/info/board_info.h"

#include "base/format.h"
#include "base/protocols.h"
#include "engine/board_variables.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/fan/fan_config.h"
#include "gui/pages/info/storage_lines.h"
#include "gui/pages/info/tuning.h"
#include "post/services/setup_services.h"
#include "settings/product.h"
#include "uefi/board/board_data.h"
#include "uefi/board/hardware_monitor.h"
#include "uefi/board/memory_info.h"
#include "uefi/board/voltage_sensor.h"

namespace zorv::gui {
namespace {

using efi::BoardDataProtocol, efi::HardwareMonitorProtocol, efi::SensorId;

constexpr size_t kMaxLineLength = 80;
constexpr TextView kMemorySlotNames[BoardInfoProviders::kMemorySlotCount] = {u"DIMM_A1", u"DIMM_B1"};

// Offsets in "WFan".
constexpr size_t kFirstFanLimit = 4;
constexpr size_t kSecondFanLimit = 22;

// Both ends are still safe.
struct SafeRange {
  int64_t minimum = INT64_MIN;
  int64_t maximum;
};

constexpr SafeRange kCoreVoltageRange{.maximum = 1630};
constexpr SafeRange kDramVoltageRange{.maximum = 2000};
constexpr SafeRange kRail3V3Range{2970, 3630};
constexpr SafeRange kRail5VRange{4500, 5500};
constexpr SafeRange kRail12VRange{10800, 13200};
constexpr SafeRange kProcessorTemperatureRange{.maximum = 84};
constexpr SafeRange kBoardTemperatureRange{.maximum = 59};

struct Drives {
  StorageLines lines = BuildStorageLines();
};

int64_t ReadData(uint32_t BoardDataProtocol::*field) {
  const auto* data = LocateProtocol<BoardDataProtocol>();
  return data ? data->*field : 0;
}

template <typename Function>
int64_t ReadSensor(Function HardwareMonitorProtocol::*read, SensorId sensor) {
  const auto* monitor = LocateProtocol<HardwareMonitorProtocol>();
  return monitor ? (monitor->*read)(sensor) : 0;
}

int64_t ReadVoltage(SensorId sensor) { return ReadSensor(&HardwareMonitorProtocol::GetVoltage, sensor); }
int64_t ReadDegrees(SensorId sensor) { return ReadSensor(&HardwareMonitorProtocol::GetTemperature, sensor) / 10; }
int64_t ReadFanSpeed(SensorId sensor) { return ReadSensor(&HardwareMonitorProtocol::GetFanSpeed, sensor); }

TextView WarnOutside(SafeRange range, int64_t value) {
  return value < range.minimum || value > range.maximum ? kWarningColor : TextView{};
}

Text VoltageText(int64_t millivolts, SafeRange range) {
  const int64_t size = millivolts < 0 ? -millivolts : millivolts;
  return Format(u"%s%s%d.%03d V", WarnOutside(range, millivolts), millivolts < 0 ? u"-" : u"", size / 1000,
                size % 1000);
}

Text TemperatureText(int64_t degrees, SafeRange range) {
  return Format(u"%s%d\u00B0C", WarnOutside(range, degrees), degrees);
}

Text RatioText(int64_t thousandths) {
  Text ratio = Format(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  while (ratio.ends_with(u'0')) ratio.pop_back();
  if (ratio.ends_with(u'.')) ratio.pop_back();
  return ratio + u'x';
}

Text FanText(BoardChannel fan, size_t limitOffset, int64_t* speedOut) {
  constexpr int64_t kLimitStep = 100;
  const int64_t speed = GetBoardValue(fan);
  if (speedOut) *speedOut = speed;
  if (speed == 0) return Format(u"%sN/A", kLabelColor);
  // A setting of 0 means that the fan is not watched.
  const auto setting =
      static_cast<int64_t>(LoadNumber(Clip(post::FindEditVariable(engine::kFanVariable), limitOffset, 1)));
  const bool tooSlow = setting != 0 && speed <= (setting + 1) * kLimitStep;
  return Format(u"%s%d RPM", tooSlow ? kWarningColor : TextView{}, speed);
}

Text ProcessorNameText() {
  constexpr size_t kTwoLineLength = 38;
  auto* names = LocateProtocol<efi::CpuNameProtocol>();
  const efi::CpuRecord* record = nullptr;
  if (!names || IsError(names->GetCpuRecord(names, 0, &record)) || !record) return u" ";
  Text name = Format(u"%a", record->name).substr(0, kMaxLineLength);
  const size_t space = name.rfind(u' ', kTwoLineLength - 1);
  if (name.size() >= kTwoLineLength && space != Text::npos) name[space] = u'\n';
  return name;
}

Text ModuleText(size_t slot) {
  auto* memory = LocateProtocol<efi::MemoryInfoProtocol>();
  if (!memory) return {};
  efi::MemoryModuleRecord module{};
  if (IsError(memory->GetModule(static_cast<uint8_t>(slot), &module))) return Text{kNotAvailable};
  return Format(u"%s %dMB %dMHz", TextFromBytes(BytesOf(module.text)), module.megabytes, module.mhz);
}

}  // namespace

int64_t GetBoardValue(BoardChannel channel) {
  using enum BoardChannel;
  switch (channel) {
    case kProcessorMhz:
      return ReadData(&BoardDataProtocol::processorMhz);
    case kBaseClock:
      return ReadData(&BoardDataProtocol::baseClock);
    case kRatio:
      return ReadData(&BoardDataProtocol::ratio);
    case kMemoryMhz:
      return ReadData(&BoardDataProtocol::memoryMhz);
    case kMemoryMegabytes:
      return ReadData(&BoardDataProtocol::memoryMegabytes);
    case kProcessorTemperature:
      return ReadDegrees(SensorId::kProcessorTemperature);
    case kBoardTemperature:
      return ReadDegrees(SensorId::kBoardTemperature);
    case kCoreVoltage:
      return ReadVoltage(SensorId::kCoreVoltage);
    case kRail12V:
      return ReadVoltage(SensorId::kRail12V);
    case kRail5V:
      return ReadVoltage(SensorId::kRail5V);
    case kRail3V3:
      return ReadVoltage(SensorId::kRail3V3);
    case kDramVoltage:
      return ReadVoltageSensor(efi::kDramVoltageGuid);
    case kFirstFan:
      return ReadFanSpeed(SensorId::kFirstFan);
    case kSecondFan:
      return ReadFanSpeed(SensorId::kSecondFan);
    case kThirdFan:
    case kFourthFan:
    case kFifthFan:
    case kSixthFan:
      return ReadFanSpeed(SensorId::kNone);
  }
  return 0;
}

int64_t ReadVoltageSensor(const Guid& protocol) {
  uint64_t millivolts = 0;
  const auto* sensor = LocateProtocol<efi::VoltageSensorProtocol>(protocol);
  if (!sensor || IsError(sensor->GetVoltage(&millivolts))) return 0;
  return static_cast<uint32_t>(millivolts);
}

std::optional<Text> FormatBoardInfoLine(BoardLine line, int64_t* fanSpeed) {
  if (post::FindEditVariable(engine::kSetupVariable).empty() || post::FindEditVariable(engine::kFanVariable).empty())
    return std::nullopt;

  using Channel = BoardChannel;
  const auto value = GetBoardValue;
  using enum BoardLine;
  switch (line) {
    case kModel:
      return Format(u"%a    BIOS Ver. %a", settings::kModel, settings::kVersion);
    case kProcessorName:
      return ProcessorNameText();
    case kProcessorMhz:
      return Format(u"%d MHz", value(Channel::kProcessorMhz));
    case kBaseClock: {
      const int64_t tenths = value(Channel::kBaseClock);
      return Format(u"%d.%d MHz", tenths / 10, tenths % 10);
    }
    case kRatio:
      return RatioText(value(Channel::kRatio));
    case kCoreVoltage:
      return VoltageText(value(Channel::kCoreVoltage), kCoreVoltageRange);
    case kProcessorTemperature:
      return TemperatureText(value(Channel::kProcessorTemperature), kProcessorTemperatureRange);
    case kBoardTemperature:
      return TemperatureText(value(Channel::kBoardTemperature), kBoardTemperatureRange);
    case kMemorySummary:
      return Format(u"%d MB (DDR4 %dMHz)", value(Channel::kMemoryMegabytes), value(Channel::kMemoryMhz));
    case kMemoryMhz:
      return Format(u"%d MHz", value(Channel::kMemoryMhz));
    case kDramVoltage:
      return VoltageText(value(Channel::kDramVoltage), kDramVoltageRange);
    case kSecondDramVoltage:
      return VoltageText(0, kDramVoltageRange);
    case kMemoryMegabytes:
      return Format(u"%d MB", value(Channel::kMemoryMegabytes));
    case kRail3V3:
      return VoltageText(value(Channel::kRail3V3), kRail3V3Range);
    case kRail5V:
      return VoltageText(value(Channel::kRail5V), kRail5VRange);
    case kRail12V:
      return VoltageText(value(Channel::kRail12V), kRail12VRange);
    case kFirstFan:
      return FanText(Channel::kFirstFan, kFirstFanLimit, fanSpeed);
    case kSecondFan:
      return FanText(Channel::kSecondFan, kSecondFanLimit, fanSpeed);
    case kSixthFan:
      return FanText(Channel::kSixthFan, kFirstFanLimit, fanSpeed);
  }
  return std::nullopt;
}

Text FormatDimmLine(size_t slot) {
  if (slot >= std::size(kMemorySlotNames)) return Text{kNotAvailable};
  return Format(u"%s%s: %s%s", kLabelColor, kMemorySlotNames[slot], kValueColor, ModuleText(slot));
}

Text GetStorageLine(size_t line) {
  const StorageLines& lines = PerRun<Drives>().lines;
  return line < lines.size() ? lines[line] : Text{kNotAvailable};
}

void InitBoardInfo() {
  IgnoreError(LoadWFanConfig());
  SnapshotTuningState();
  PerRun<Drives>();
}

}  // namespace zorv::gui
