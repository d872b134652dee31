// The fan curves that setup publishes for other modules, and its request for the board's fan tuning.
#pragma once

#include <array>

#include "uefi/types.h"

namespace zorv::efi {

enum class FanId : uint32_t { kCpu = 14, kChassis = 15 };
enum class FanProfile : uint32_t { kStandard, kSilent, kTurbo, kManual, kFullSpeed };
enum class FanType : uint32_t { kDc, kPwm, kFixedByBoard };

struct FanCurve {
  static constexpr size_t kPointCount = 5;
  static constexpr uint32_t kFullDuty = 255;

  std::array<uint32_t, kPointCount> temperatures;  // In degrees Celsius.
  std::array<uint32_t, kPointCount> duties;

  constexpr bool operator==(const FanCurve&) const = default;
};

struct FanProfileRecord {
  FanId fan;
  FanProfile profile;
  FanType type;
  bool stopSupported;
  // The fan stands still below the manual curve's first movable point.
  bool stopEnabled;
  uint16_t reserved;
  FanCurve standard;
  FanCurve turbo;
  FanCurve silent;
  FanCurve fullSpeed;
  // Its first and last points are fixed.
  FanCurve manual;
  uint32_t firstManualTemperature;
  uint32_t minimumDuty;

  constexpr const FanCurve& CurveOf(FanProfile which) const {
    return *std::array{&standard, &silent, &turbo, &manual, &fullSpeed}[static_cast<size_t>(which)];
  }
};
static_assert(sizeof(FanProfileRecord) == 224 && offsetof(FanProfileRecord, manual) == 176);

struct FanProfileProtocol {
  static constexpr Guid kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  FanProfileRecord cpu;
  FanProfileRecord chassis;
};
static_assert(sizeof(FanProfileProtocol) == 448);

// Installed without an interface, it has the board measure the lowest duty at which each fan turns.
struct FanTuneRequestProtocol {
  static constexpr Guid kGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;
};

}  // namespace zorv::efi
