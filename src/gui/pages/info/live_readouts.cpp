#include "gui/pages/info/live_readouts.h"

#include <array>

#include "base/format.h"
#include "base/singleton.h"
#include "gui/pages/info/board_info.h"
#include "gui/pages/info/memory_controller.h"
#include "gui/pages/info/processor.h"
#include "uefi/board/voltage_sensor.h"

namespace zorv::gui {
namespace {

struct VoltageRow {
  efi::StringId key;
  Guid sensor;
};

constexpr VoltageRow kVoltageRows[] = {
    {1839, efi::kCoreVoltageGuid},
    {1865, "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid},
    {1938, efi::kDramVoltageGuid},
    {1941, "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid},
    {1944, "7A820971-026C-4413-8509-D128274A2B7B"_guid},
    {1947, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {1947, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {1951, "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid},
    {1959, "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid},
    {1961, "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid},
};

struct Channels {
  std::array<bool, 2> present{};
};

const MemoryController* RunningMemoryController() {
  switch (ReadProcessorKindCode()) {
    case 1:
      return &ConfigSpaceMemoryController();
    case 2:
    case 5:
      return &UnifiedMemoryController(BlockOrder::kSwapped);
    case 3:
    case 4:
      return &UnifiedMemoryController(BlockOrder::kStraight);
    default:
      return nullptr;
  }
}

Text VoltageReadout(efi::StringId key) {
  const VoltageRow* row = FindRow(kVoltageRows, key);
  const int64_t millivolts = row ? ReadVoltageSensor(row->sensor) : 0;
  return Format(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<LiveReadoutKind> IsLiveReadoutKey(efi::StringId key) {
  if (const MemoryController* controller = RunningMemoryController()) {
    Singleton<Channels>().present = {controller->HasMemory(MemoryChannel::kA),
                                     controller->HasMemory(MemoryChannel::kB)};
    if (controller->Knows(key)) return LiveReadoutKind::kChannelB;
  }
  return FindRow(kVoltageRows, key) ? std::optional{LiveReadoutKind::kVoltage} : std::nullopt;
}

Text FormatLiveReadout(efi::StringId key, LiveReadoutKind kind) {
  if (kind == LiveReadoutKind::kVoltage) return VoltageReadout(key);
  if (kind == LiveReadoutKind::kPlaceholder) return Format(u"%3d", 0);
  // This board has two channels.
  if (kind > LiveReadoutKind::kChannelB) return {};
  const MemoryChannel channel = kind == LiveReadoutKind::kChannelA ? MemoryChannel::kA : MemoryChannel::kB;
  const MemoryController* controller = RunningMemoryController();
  return controller && Singleton<Channels>().present[ToUnderlying(channel)] ? controller->Read(key, channel) : Text{};
}

}  // namespace zorv::gui
