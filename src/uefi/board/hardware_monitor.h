// The board's hardware monitor: temperatures, voltages and fan speeds by sensor.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class SensorId : uint16_t {
  kNone = 0,
  kProcessorTemperature = 2401,
  kBoardTemperature = 2403,
  kFirstFan = 2405,
  kSecondFan = 2407,
  kCoreVoltage = 2409,
  kRail3V3 = 2411,
  kRail5V = 2413,
  kRail12V = 2415,
};

struct HardwareMonitorProtocol {
  static constexpr Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  int32_t(EFIAPI* GetTemperature)(SensorId sensor);  // In tenths of a degree Celsius.
  int32_t(EFIAPI* GetVoltage)(SensorId sensor);      // In mV.
  int32_t(EFIAPI* GetFanSpeed)(SensorId sensor);     // In RPM.
};
static_assert(sizeof(HardwareMonitorProtocol) == 24);

}  // namespace zorv::efi
