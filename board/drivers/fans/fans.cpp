#include "board/drivers/fans/fans.h"

#include "base/byte_reader.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "board/drivers/fans/fan_chip.h"
#include "board/drivers/sensors/hardware_monitor.h"
#include "board/setup_form.h"
#include "uefi/board/fan_profile.h"
#include "uefi/board/fan_variables.h"

namespace zorv::board {
namespace {

using efi::FanCalibration;
using efi::FanProfileRecord;
using efi::PerFan;

constexpr int kFullDuty = efi::FanCurve::kFullDuty;
constexpr VariableName kSettings = setup_form::kFansStore.variable;

struct Motor {
  efi::fan_chip::Output output;
  int topSpeed;   // In RPM.
  int stallDuty;  // It stands still below this.

  int SpeedAt(int duty) const {
    // At its lowest duty a motor still makes about a quarter of its top speed.
    constexpr int kHeadStart = 40;
    return duty < stallDuty ? 0 : topSpeed * (duty + kHeadStart) / (kFullDuty + kHeadStart);
  }
};
constexpr PerFan<Motor> kMotors{{{efi::fan_chip::Output::kCpu, 2400, 30}, {efi::fan_chip::Output::kChassis, 1200, 40}}};

struct Fans {
  FanChip chip;
  // A real board programs the chip from the stored settings at every start. Here an output follows the curve that
  // setup first publishes, which is the stored one, until it is programmed.
  std::optional<PerFan<FanProfileRecord>> atStart;
  Event onPublished, onTuneRequest;
};

Status EFIAPI ReadRegister(uint8_t bank, uint8_t index, uint8_t* value) {
  return value ? Singleton<Fans>().chip.Read({bank, index}, *value) : Status::kInvalidParameter;
}

Status EFIAPI WriteRegister(uint8_t bank, uint8_t index, uint8_t value) {
  return Singleton<Fans>().chip.Write({bank, index}, value);
}

int DutyOnCurve(const FanProfileRecord& record, uint32_t degrees) {
  const auto& [temperatures, duties] = record.CurveOf(record.profile);
  const bool manual = record.profile == efi::FanProfile::kManual;
  size_t point = manual ? 1 : 0;
  if (degrees < temperatures[point]) return manual && record.stopEnabled ? 0 : static_cast<int>(duties[point]);
  while (++point < temperatures.size()) {
    if (degrees >= temperatures[point]) continue;
    const uint32_t behind = degrees - temperatures[point - 1], ahead = temperatures[point] - degrees;
    return static_cast<int>((duties[point - 1] * ahead + duties[point] * behind) / (behind + ahead));
  }
  return kFullDuty;
}

int32_t MeasureSpeed(efi::SensorId sensor) {
  const Fans& fans = Singleton<Fans>();
  const size_t fan = sensor == efi::SensorId::kFirstFan ? 0 : 1;
  const auto* monitor = LocateProtocol<efi::HardwareMonitorProtocol>();
  const int degrees = monitor ? monitor->GetTemperature(efi::SensorId::kProcessorTemperature) / 10 : 0;
  const int unprogrammed = fans.atStart ? DutyOnCurve((*fans.atStart)[fan], static_cast<uint32_t>(degrees)) : kFullDuty;
  return kMotors[fan].SpeedAt(fans.chip.DutyAt(kMotors[fan].output, degrees).value_or(unprogrammed));
}

void RememberStartCurves() {
  std::optional<PerFan<FanProfileRecord>>& atStart = Singleton<Fans>().atStart;
  const auto* published = LocateProtocol<efi::FanProfileProtocol>();
  if (published && !atStart) atStart = PerFan<FanProfileRecord>{published->cpu, published->chassis};
}

// Slows the fan until the next step would stall it, and adds a margin.
uint8_t MeasureLowestPercent(const Motor& motor) {
  constexpr int kMargin = 3;
  int percent = 100;
  while (motor.SpeedAt((percent - 1) * kFullDuty / 100) > 0) --percent;
  return static_cast<uint8_t>(percent + kMargin);
}

void TuneFans() {
  if (!Singleton<Fans>().onTuneRequest.NextNotifiedHandle()) return;
  const auto* published = LocateProtocol<efi::FanProfileProtocol>();
  const auto modeOf = [](bool pwm) { return pwm ? FanCalibration::kPwm : FanCalibration::kDc; };
  const PerFan<FanCalibration> modes{modeOf(false), modeOf(published && published->chassis.type == efi::FanType::kPwm)};
  const PerFan<uint8_t> percents{MeasureLowestPercent(kMotors[0]), MeasureLowestPercent(kMotors[1])};
  const uint32_t attributes = setup_form::kFansStore.attributes;
  if (!IsError(SetVariable({u"FanCalibrateData", efi::kFanCalibrateDataGuid}, attributes, BytesOf(percents))))
    IgnoreError(SetVariable({u"FanCalibrateFlag", kSettings.vendor}, attributes, BytesOf(modes)));
}

}  // namespace

bool KeepsFanCurveRules(ByteSpan settings) {
  using efi::StoredFanSettings;
  const auto detected = GetWholeVariable<efi::DetectedFans>({u"SetupHWMFeatures", kSettings.vendor});
  const auto modes = GetWholeVariable<PerFan<FanCalibration>>({u"FanCalibrateFlag", kSettings.vendor});
  const auto percents = GetWholeVariable<PerFan<uint8_t>>({u"FanCalibrateData", efi::kFanCalibrateDataGuid});
  for (size_t fan = 0; fan < kMotors.size(); ++fan) {
    const Result<StoredFanSettings> stored = ReadAt<StoredFanSettings>(settings, fan * StoredFanSettings::kStride);
    if (stored && !efi::KeepsManualCurveRules(*stored, fan, detected, modes, percents)) return false;
  }
  return true;
}

Status StartFans() {
  static efi::FanChipRegisterProtocol registers{{}, ReadRegister, WriteRegister};
  Fans& fans = Singleton<Fans>();
  fans.onPublished = TRY(Event::OnProtocol(efi::FanProfileProtocol::kGuid, RememberStartCurves));
  fans.onTuneRequest = TRY(Event::OnProtocol(efi::FanTuneRequestProtocol::kGuid, TuneFans));
  SetFanSpeedSource(MeasureSpeed);
  return InstallProtocol(registers).status();
}

}  // namespace zorv::board
