/*
 * Keeps four fan records in a singleton, one for each pair of fan and drive type, plus a published
 * copy of one record for each fan. LoadWFanConfig has to run first: it fills the records from
 * presets, calibration and the edit value of "WFan", then installs the published struct as a
 * protocol. SelectFanType swaps the published copy, and SaveWFanSettings carries a change to the
 * record, the published copy, the edit value and the chip. As the published records are copies,
 * changing a record alone does not show outside.
 */
#include "gui/pages/fan/fan_config.h"

#include <algorithm>
#include <optional>

#include "base/cpu.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "engine/board_variables.h"
#include "gui/pages/fan/fan_chip.h"
#include "gui/pages/fan/fan_curves.h"
#include "post/services/setup_services.h"
#include "uefi/board/fan_chip_register.h"
#include "uefi/board/fan_variables.h"

namespace zorv::gui {
namespace {

using efi::FanCalibration;
using efi::FanControl;
using efi::PerFan;
using efi::PerFanType;
using efi::StoredFanSettings;

constexpr VariableName kPresets{u"WFanConfig", engine::kFanVariable.vendor};
constexpr VariableName kDetectedFans{u"SetupHWMFeatures", engine::kFanVariable.vendor};
constexpr VariableName kCalibratedModes{u"FanCalibrateFlag", engine::kFanVariable.vendor};
constexpr VariableName kCalibratedMinimums{u"FanCalibrateData", efi::kFanCalibrateDataGuid};

constexpr uint32_t kFull = FanCurve::kFullDuty;
constexpr FanCurve kFullSpeedCurve{{0, 100, 100, 100, 100}, {kFull, kFull, kFull, kFull, kFull}};

size_t IndexOf(FanId fan) { return fan == FanId::kCpu ? 0 : 1; }
// The board's fixed type shares index 0 with DC.
size_t IndexOf(FanType type) { return type == FanType::kPwm ? 1 : 0; }

struct FanConfig {
  FanProfileRecord& Record(FanId fan, FanType type) { return records[IndexOf(fan)][IndexOf(type)]; }
  FanProfileRecord& Published(FanId fan) { return fan == FanId::kCpu ? published.cpu : published.chassis; }

  PerFan<PerFanType<FanProfileRecord>> records{};
  // This object itself is installed as the protocol, so it has to stay where it is.
  efi::FanProfileProtocol published{};
  // Without presets the curves are built from a default FanPresets, and SaveWFanSettings leaves
  // the chip alone.
  bool hasPresets = false;
};

FanConfig& Config() { return Singleton<FanConfig>(); }

// Points into the edit value of "WFan"; null when that is too short.
StoredFanSettings* EditedSettings(FanId fan) {
  const MutableByteSpan value = post::FindEditVariable(engine::kFanVariable);
  const size_t offset = IndexOf(fan) * StoredFanSettings::kStride;
  // The length is checked per fan, so a short value can serve the CPU fan and still give null for
  // the chassis fan.
  if (value.size() < offset + sizeof(StoredFanSettings)) return nullptr;
  return reinterpret_cast<StoredFanSettings*>(&value[offset]);
}

FanType ActiveType(FanId fan, FanControl control) {
  const size_t type = efi::DrivenTypeOf(IndexOf(fan), control, GetWholeVariable<efi::DetectedFans>(kDetectedFans));
  return type == IndexOf(FanType::kPwm) ? FanType::kPwm : FanType::kDc;
}

FanProfile ProfileOf(const StoredFanSettings& stored) {
  if (stored.control == FanControl::kOff) return FanProfile::kFullSpeed;
  // Relies on kFullSpeed being the highest profile: a stored number above it is read as full speed
  // and not as an unknown profile.
  return std::min(static_cast<FanProfile>(stored.profile), FanProfile::kFullSpeed);
}

uint32_t CalibratedMinimum(FanId fan, FanType type) {
  return efi::MinimumDutyOf(IndexOf(fan), IndexOf(type), GetWholeVariable<PerFan<FanCalibration>>(kCalibratedModes),
                            GetWholeVariable<PerFan<uint8_t>>(kCalibratedMinimums));
}

void FillPresetCurves(FanProfileRecord& record, size_t type, const efi::FanPresets& presets) {
  const efi::FanPresets::Curve& preset = presets.standard[IndexOf(record.fan)][type];
  for (size_t i = 0; i < FanCurve::kPointCount; ++i) {
    const uint32_t temperature = preset.temperatures[i];
    record.standard.temperatures[i] = temperature;
    // Capped so the unsigned result stops at 0: with a preset of 30 an offset of 10 gives 20, and
    // one of 40 gives 0.
    record.turbo.temperatures[i] = temperature - std::min<uint32_t>(presets.turboCooler[type][i], temperature);
    record.silent.temperatures[i] = temperature + presets.silentWarmer[type][i];
    // A preset may list fewer duties than points; the points left over run at full duty.
    record.standard.duties[i] = i < std::size(preset.duties) ? preset.duties[i] : kFull;
  }
  record.turbo.duties = record.silent.duties = record.standard.duties;
}

// Needs firstManualTemperature and minimumDuty in the record already. The stored settings cover
// points 1 to 3, and the two ends come from the record and the constants. The high point is stored
// once for both types, so a change made for DC shows up for PWM after the next load.
void FillManualCurve(FanProfileRecord& record, size_t type, const StoredFanSettings& stored) {
  record.manual = {{record.firstManualTemperature, stored.lowTemperature[type], stored.middleTemperature[type],
                    stored.highTemperature, kHottestManualPoint},
                   {record.minimumDuty, PercentToDuty(stored.lowPercent[type]),
                    PercentToDuty(stored.middlePercent[type]), PercentToDuty(stored.highPercent), kFull}};
  ClampManualCurve(record.manual, record.firstManualTemperature);
}

void LoadFan(FanId fan, const efi::FanPresets& presets) {
  const StoredFanSettings* edited = EditedSettings(fan);
  const StoredFanSettings stored = edited ? *edited : StoredFanSettings{};
  const FanType active = ActiveType(fan, stored.control);
  for (const FanType type : {FanType::kDc, FanType::kPwm}) {
    // Resets the record first, so a second load leaves nothing of the first.
    FanProfileRecord& record = Config().Record(fan, type) = {};
    record.fan = fan;
    record.profile = ProfileOf(stored);
    record.type = fan == FanId::kCpu ? FanType::kFixedByBoard : type;
    // Records of the CPU fan get no stop support, because their type is not kPwm here.
    record.stopSupported = record.type == FanType::kPwm;
    record.stopEnabled = record.stopSupported && stored.stop != 0;
    // A measured minimum counts for the type that the fan is driven as; the other type keeps the safe default.
    record.minimumDuty = type == active ? CalibratedMinimum(fan, type) : efi::kUncalibratedMinimumDuty[IndexOf(type)];
    record.fullSpeed = kFullSpeedCurve;
    FillPresetCurves(record, IndexOf(type), presets);
    FillManualCurve(record, IndexOf(type), stored);
  }
  Config().Published(fan) = Config().Record(fan, active);
}

void StoreManualCurve(StoredFanSettings& stored, size_t type, const FanCurve& curve, uint32_t minimumDuty) {
  const auto& [temperatures, duties] = curve;
  // The rules turn duties back into the stored percentages. Points 0 and 4 are not stored, as
  // FillManualCurve makes them anew.
  const efi::ManualCurveRules rules{minimumDuty};
  stored.lowTemperature[type] = static_cast<uint8_t>(temperatures[1]);
  stored.middleTemperature[type] = static_cast<uint8_t>(temperatures[2]);
  stored.highTemperature = rules.HighTemperature(temperatures[3]);
  stored.lowPercent[type] = rules.LowPercent(duties[1]);
  stored.middlePercent[type] = rules.MiddlePercent(duties[2]);
  stored.highPercent = rules.HighPercent(duties[3]);
}

void SwitchChassisHeader(FanType type) {
  using namespace efi::fan_chip;
  // Changes the header bit and writes the others back as read.
  const auto set = [](uint64_t address, bool on) {
    cpu::Write32(address, (cpu::Read32(address) & ~kChassisHeaderBit) | (on ? kChassisHeaderBit : 0));
  };
  set(kHeaderModeAddress, type == FanType::kPwm);
  // For DC the voltage register is left as it is.
  if (type == FanType::kPwm) set(kHeaderVoltageAddress, false);
}

}  // namespace

Status LoadWFanConfig() {
  const auto presets = GetWholeVariable<efi::FanPresets>(kPresets);
  Config().hasPresets = presets.has_value();
  for (const FanId fan : {FanId::kCpu, FanId::kChassis}) LoadFan(fan, presets.value_or(efi::FanPresets{}));
  // Comes last, so other modules find the records filled.
  return InstallProtocol(Config().published).status();
}

const FanProfileRecord& PublishedFan(FanId fan) { return Config().Published(fan); }

void SelectFanType(FanId fan, FanType type) {
  Config().Published(fan) = Config().Record(fan, type);
  if (fan == FanId::kChassis) SwitchChassisHeader(type);
}

void SaveWFanSettings(const FanSettings& settings) {
  StoredFanSettings* stored = EditedSettings(settings.fan);
  // Without an edit value nothing changes, not even the chip.
  if (!stored) return;
  FanProfileRecord& record = Config().Record(settings.fan, settings.type);
  FanProfileRecord& published = Config().Published(settings.fan);
  // ApplyFanCurveToChip would give a fixed type the two-point curve; as DC it gets the three-point
  // one.
  if (settings.type == FanType::kFixedByBoard) record.type = FanType::kDc;
  const bool stop = record.stopSupported && settings.stop;

  published.profile = settings.profile;
  if (settings.profile == FanProfile::kFullSpeed) {
    // The stored profile keeps its old value, which does no harm as ProfileOf looks at kOff first.
    stored->control = FanControl::kOff;
  } else {
    stored->control = settings.type == FanType::kPwm ? FanControl::kPwm : FanControl::kDc;
    stored->profile = static_cast<uint8_t>(settings.profile);
  }
  if (settings.profile == FanProfile::kManual) {
    // The published copy and its record have to agree, or a later SelectFanType would bring the
    // old curve back.
    record.manual = published.manual = settings.manual;
    StoreManualCurve(*stored, IndexOf(settings.type), settings.manual, published.minimumDuty);
    if (record.stopSupported) stored->stop = record.stopEnabled = published.stopEnabled = stop;
  }
  if (Config().hasPresets) ApplyFanCurveToChip(record, settings.profile, stop);
}

}  // namespace zorv::gui
