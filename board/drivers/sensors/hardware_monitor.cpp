#include "board/drivers/sensors/hardware_monitor.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/sensors/operating_point.h"
#include "uefi/board/voltage_sensor.h"

namespace zorv::board {
namespace {

using efi::SensorId;

// A small error that takes a random step at each reading. It is the same in every boot, so that runs can be compared.
class Drift {
 public:
  constexpr Drift(int32_t step, int32_t limit) : step_(step), limit_(limit) {}

  int32_t Next() {
    constexpr uint32_t kMultiplier = 1664525;
    constexpr uint32_t kIncrement = 1013904223;
    seed_ = seed_ * kMultiplier + kIncrement + static_cast<uint32_t>(limit_);
    const int32_t direction = static_cast<int32_t>((seed_ >> 16) % 3) - 1;
    return error_ = std::clamp(error_ + direction * step_, -limit_, limit_);
  }

 private:
  int32_t step_;
  int32_t limit_;
  int32_t error_ = 0;
  uint32_t seed_ = 0;
};

int32_t IdleFanSpeed(SensorId fan) { return fan == SensorId::kFirstFan ? 1180 : 840; }

struct Sensors {
  Drift processorTemperature{6, 24}, boardTemperature{2, 10};
  Drift core{4, 12}, rail3V3{8, 16}, rail5V{10, 30}, rail12V{24, 72};
  Drift firstFan{7, 21}, secondFan{4, 12};
  int32_t (*fanSpeed)(SensorId) = IdleFanSpeed;
};

int32_t EFIAPI GetTemperature(SensorId sensor) {
  constexpr int32_t kBoardTemperature = 325;
  // A tenth of a degree for every 3 mV: 42.5 degrees at the rated voltage.
  constexpr int32_t kMillivoltsPerTenth = 3;
  Sensors& sensors = Singleton<Sensors>();
  switch (sensor) {
    case SensorId::kProcessorTemperature:
      return GetOperatingPoint().coreMillivolts / kMillivoltsPerTenth + sensors.processorTemperature.Next();
    case SensorId::kBoardTemperature:
      return kBoardTemperature + sensors.boardTemperature.Next();
    default:
      return 0;
  }
}

int32_t EFIAPI GetVoltage(SensorId sensor) {
  Sensors& sensors = Singleton<Sensors>();
  switch (sensor) {
    case SensorId::kCoreVoltage:
      return GetOperatingPoint().coreMillivolts + sensors.core.Next();
    case SensorId::kRail3V3:
      return 3328 + sensors.rail3V3.Next();
    case SensorId::kRail5V:
      return 5040 + sensors.rail5V.Next();
    case SensorId::kRail12V:
      return 12096 + sensors.rail12V.Next();
    default:
      return 0;
  }
}

int32_t EFIAPI GetFanSpeed(SensorId sensor) {
  if (sensor != SensorId::kFirstFan && sensor != SensorId::kSecondFan) return 0;
  Sensors& sensors = Singleton<Sensors>();
  const int32_t speed = sensors.fanSpeed(sensor);
  Drift& drift = sensor == SensorId::kFirstFan ? sensors.firstFan : sensors.secondFan;
  return speed > 0 ? std::max(speed + drift.Next(), 1) : 0;
}

Status Deliver(int32_t reading, uint64_t* millivolts) {
  if (!millivolts) return Status::kInvalidParameter;
  *millivolts = static_cast<uint64_t>(std::max(reading, 0));
  return Status::kSuccess;
}

Status EFIAPI GetCoreVoltage(uint64_t* millivolts) { return Deliver(GetVoltage(SensorId::kCoreVoltage), millivolts); }
Status EFIAPI GetDramVoltage(uint64_t* millivolts) { return Deliver(GetOperatingPoint().dramMillivolts, millivolts); }

}  // namespace

Status StartHardwareMonitor() {
  static efi::HardwareMonitorProtocol monitor{GetTemperature, GetVoltage, GetFanSpeed};
  static efi::VoltageSensorProtocol core{GetCoreVoltage}, dram{GetDramVoltage};
  const Handle handle = TRY(InstallProtocol(monitor));
  TRY(InstallProtocol(efi::kCoreVoltageGuid, &core, handle));
  return InstallProtocol(efi::kDramVoltageGuid, &dram, handle).status();
}

void SetFanSpeedSource(int32_t (*source)(SensorId fan)) { Singleton<Sensors>().fanSpeed = source; }

}  // namespace zorv::board
