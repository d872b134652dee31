// The layouts of the variables that the board and setup share about the fans.
#pragma once

#include <array>

#include "uefi/types.h"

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

// "FanCalibrateFlag" says in which mode each fan was measured, and "FanCalibrateData" its lowest duty in percent.
enum class FanCalibration : uint32_t { kNone, kPwm, kDc };
inline constexpr Guid kFanCalibrateDataGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

}  // namespace zorv::efi
