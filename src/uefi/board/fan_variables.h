// The layouts of the variables that the board and setup share about the fans, and the rules that both hold a stored
// manual curve to.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "uefi/board/fan_profile.h"

namespace zorv::efi {

// Indexed by 0 for the CPU fan and 1 for the chassis fan, and by 0 for DC and 1 for PWM.
template <class T>
using PerFan = std::array<T, 2>;
template <class T>
using PerFanType = std::array<T, 2>;

enum class FanControl : uint8_t { kOff, kDetected, kPwm, kDc };

// "WFan" holds one for each fan, kStride bytes apart. Its manual curve is in degrees Celsius and percent.
struct StoredFanSettings {
  static constexpr size_t kStride = 18;

  FanControl control;
  uint8_t profile;
  uint8_t formsOnly[3];
  uint8_t highTemperature;
  uint8_t highPercent;
  PerFanType<uint8_t> middleTemperature;
  PerFanType<uint8_t> middlePercent;
  PerFanType<uint8_t> lowTemperature;
  PerFanType<uint8_t> lowPercent;
  uint8_t stop;  // The chassis fan's only.
};
static_assert(sizeof(StoredFanSettings) == 16);

// "WFanConfig"
struct FanPresets {
  struct Curve {
    uint8_t temperatures[5];
    uint8_t duties[4];  // The fifth is always full.
  };
  using Offsets = std::array<uint8_t, 5>;

  PerFan<PerFanType<Curve>> standard;
  PerFanType<Offsets> turboCooler;
  PerFanType<Offsets> silentWarmer;
};
static_assert(sizeof(FanPresets) == 56);

// "SetupHWMFeatures"
struct DetectedFans {
  static constexpr uint8_t kPwm = 1;

  struct {
    uint8_t type;
    uint8_t reserved;
  } fans[2];
  uint8_t reserved[3];
};
static_assert(sizeof(DetectedFans) == 7);

// Percentages are of full duty, to the nearest; one above 100 counts as 100.
constexpr uint32_t PercentToDuty(uint32_t percent) {
  return std::min((percent * FanCurve::kFullDuty + 50) / 100, FanCurve::kFullDuty);
}
constexpr uint8_t DutyToPercent(uint32_t duty) {
  return static_cast<uint8_t>((std::min(duty, FanCurve::kFullDuty) * 100 + 127) / FanCurve::kFullDuty);
}

// Every percentage comes back from its duty as it was, so that a stored curve reads back as W-Fan stored it.
static_assert([] {
  for (uint32_t percent = 0; percent <= 100; ++percent) {
    if (DutyToPercent(PercentToDuty(percent)) != percent) return false;
  }
  return true;
}());

// A manual curve's last point is fixed there, at full duty.
inline constexpr uint32_t kHottestManualTemperature = 75;

// How "WFan" holds a manual curve for a fan that stands still below `minimumDuty`. Whoever stores a curve stores it
// through these, and a curve from anywhere else is held to what they would store, so that no point of it can stall
// the fan or lie beyond the fixed last point.
struct ManualCurveRules {
  uint32_t minimumDuty;

  constexpr uint8_t LowPercent(uint32_t duty) const { return DutyToPercent(std::max(duty, minimumDuty)); }
  constexpr uint8_t MiddlePercent(uint32_t duty) const { return DutyToPercent(std::max(duty, minimumDuty)); }
  // A fan that would stall at its hottest movable point runs at full speed there instead.
  constexpr uint8_t HighPercent(uint32_t duty) const {
    return DutyToPercent(duty < minimumDuty ? FanCurve::kFullDuty : duty);
  }
  static constexpr uint8_t HighTemperature(uint32_t degrees) {
    return static_cast<uint8_t>(std::min(degrees, kHottestManualTemperature));
  }

  // Whether the two points of one type's own (0 DC, 1 PWM) are ones that these rules give back unchanged.
  constexpr bool KeepLowerPoints(const StoredFanSettings& stored, size_t type) const {
    return LowPercent(PercentToDuty(stored.lowPercent[type])) == stored.lowPercent[type] &&
           MiddlePercent(PercentToDuty(stored.middlePercent[type])) == stored.middlePercent[type];
  }
  // The same for the hottest movable point, which both types share.
  constexpr bool KeepHottestPoint(const StoredFanSettings& stored) const {
    return HighTemperature(stored.highTemperature) == stored.highTemperature &&
           HighPercent(PercentToDuty(stored.highPercent)) == stored.highPercent;
  }
};

// "FanCalibrateFlag" says in which mode each fan was measured, and "FanCalibrateData" its lowest duty in percent.
enum class FanCalibration : uint32_t { kNone, kPwm, kDc };
inline constexpr Guid kFanCalibrateDataGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;
using MeasuredModes = std::optional<PerFan<FanCalibration>>;
using MeasuredPercents = std::optional<PerFan<uint8_t>>;

// Taken until the board has measured the fan.
inline constexpr PerFanType<uint32_t> kUncalibratedMinimumDuty{51, 153};

// The lowest duty of one fan (0 CPU, 1 chassis) when it is driven as one type: measured, when the board measured it
// driven so.
constexpr uint32_t MinimumDutyOf(size_t fan, size_t type, const MeasuredModes& modes,
                                 const MeasuredPercents& percents) {
  const FanCalibration wanted = type == 1 ? FanCalibration::kPwm : FanCalibration::kDc;
  if (!modes || !percents || (*modes)[fan] != wanted) return kUncalibratedMinimumDuty[type];
  return PercentToDuty((*percents)[fan]);
}

// The type that a fan is driven as: the one chosen, or else the one that the board detected.
constexpr size_t DrivenTypeOf(size_t fan, FanControl control, const std::optional<DetectedFans>& detected) {
  if (control > FanControl::kDetected) return control == FanControl::kPwm ? 1 : 0;
  return detected && detected->fans[fan].type == DetectedFans::kPwm ? 1 : 0;
}

// Whether the manual curves of one fan's settings are ones that W-Fan would store. Each type's own points are held to
// that type's lowest duty, so that switching types never brings a stalling curve into use; the shared hottest point
// to the lowest duty of the type that the settings drive the fan as.
constexpr bool KeepsManualCurveRules(const StoredFanSettings& stored, size_t fan,
                                     const std::optional<DetectedFans>& detected, const MeasuredModes& modes,
                                     const MeasuredPercents& percents) {
  const size_t driven = DrivenTypeOf(fan, stored.control, detected);
  for (size_t type = 0; type < kUncalibratedMinimumDuty.size(); ++type) {
    const ManualCurveRules rules{MinimumDutyOf(fan, type, modes, percents)};
    if (!rules.KeepLowerPoints(stored, type) || (type == driven && !rules.KeepHottestPoint(stored))) return false;
  }
  return true;
}

}  // namespace zorv::efi
