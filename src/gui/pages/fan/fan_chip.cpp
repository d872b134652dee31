/*
 * Turns one fan's curve into register writes for the chip's automatic control. ApplyFanCurveToChip
 * picks the output and the shape of the curve from the profile and the fan type. FanOutput then
 * writes a start point, a slope and at most one bend where the slope changes. Every curve but full
 * speed goes through Finish, which switches to automatic mode and pulses the reload bit.
 */
#include "gui/pages/fan/fan_chip.h"

#include <algorithm>

#include "base/protocols.h"
#include "uefi/board/fan_chip_register.h"

namespace zorv::gui {
namespace {

using namespace efi::fan_chip;
using efi::FanCurve;

struct CurvePoint {
  uint32_t temperature;
  uint32_t duty;
};

CurvePoint PointOf(const FanCurve& curve, size_t index) { return {curve.temperatures[index], curve.duties[index]}; }

// The steepest slope stands in for a step.
uint32_t Slope(CurvePoint from, CurvePoint to) {
  // Also keeps the unsigned subtraction below from wrapping and the division from meeting zero.
  if (to.temperature <= from.temperature) return kSlopeMask;
  if (to.duty <= from.duty) return 0;
  // From 40 degrees at duty 100 to 60 degrees at duty 200 this gives 100 * kSlopeScale / 20, that
  // is 5 * kSlopeScale, unless the mask caps it.
  return std::min<uint32_t>((to.duty - from.duty) * kSlopeScale / (to.temperature - from.temperature), kSlopeMask);
}

// One output of the chip. A bend is switched off while its curve is being written.
class FanOutput {
 public:
  FanOutput(efi::FanChipRegisterProtocol& chip, Output output) : chip_(chip), output_(output) {}

  void SetFanFullSpeed() const {
    Write(kStopTemperature, kNeverStop);
    Write(kStartDuty, FanCurve::kFullDuty);
    Write(kBendIncrement, 0);
    ClearLaterBends();
  }

  void ProgramFanTwoPoint(CurvePoint start, uint32_t fullTemperature) const {
    WritePreset(start, fullTemperature, Slope(start, {fullTemperature, FanCurve::kFullDuty}));
    Write(kBendIncrement, 0);
    Finish();
  }

  void ProgramFanThreePoint(CurvePoint start, CurvePoint bend, uint32_t fullTemperature) const {
    const uint32_t slope = Slope(start, bend);
    Write(kBendIncrement, 0);
    WritePreset(start, fullTemperature, slope);
    WriteBend(bend.temperature, Slope(bend, {fullTemperature, FanCurve::kFullDuty}) - slope);
    Finish();
  }

  void ProgramFanManual(CurvePoint low, CurvePoint middle, CurvePoint high, bool stop) const {
    uint32_t slope = Slope(low, middle);
    uint32_t upperSlope = Slope(middle, high);
    // A curve that flattens towards the top is run as one straight line.
    if (slope > upperSlope && high.temperature > low.temperature) slope = upperSlope = Slope(low, high);

    Write(kBendIncrement, 0);
    WriteRange(low, high.temperature);
    // Only the slope bits change here, while WritePreset replaces the whole register.
    Change(kSlope.Of(output_), kSlopeMask, slope);
    WriteBend(middle.temperature, upperSlope - slope);
    Finish();
    Write(kStopTemperature, stop ? low.temperature : kNeverStop);
  }

 private:
  void Write(Register where, uint32_t value) const {
    IgnoreError(chip_.Write(where.bank, where.index, static_cast<uint8_t>(value)));
  }

  void Write(OutputRegister which, uint32_t value) const { Write(which.Of(output_), value); }

  void Change(Register where, uint8_t mask, uint32_t bits) const {
    uint8_t value = 0;
    // When the read fails nothing is written, as the bits outside the mask would be unknown.
    // `bits` must lie within the mask.
    if (!IsError(chip_.Read(where.bank, where.index, &value))) Write(where, static_cast<uint8_t>(value & ~mask) | bits);
  }

  void WriteRange(CurvePoint start, uint32_t fullTemperature) const {
    Write(kStartTemperature, start.temperature);
    Write(kFullTemperature, fullTemperature);
    Write(kStartDuty, start.duty);
  }

  void WritePreset(CurvePoint start, uint32_t fullTemperature, uint32_t slope) const {
    Write(kStopTemperature, kNeverStop);
    WriteRange(start, fullTemperature);
    Write(kSlope, slope);
    Write(kHysteresis, 0);
  }

  // The increment is the difference to the slope below the bend. It goes last, so the bend is
  // switched on with its temperature already in place.
  void WriteBend(uint32_t temperature, uint32_t increment) const {
    Write(kBendTemperature, temperature);
    Write(kBendHysteresis, 0);
    Write(kBendIncrement, increment | kBendOn);
  }

  void ClearLaterBends() const {
    Write(kSecondBendIncrement, 0);
    Write(kThirdBendIncrement, 0);
  }

  void Finish() const {
    ClearLaterBends();
    Change(kMode.Of(output_), kAutomatic, kAutomatic);
    // Sets and clears the bit as a pulse, after the range, the slopes and the bends are written.
    Change(kControl, kReload, kReload);
    Change(kControl, kReload, 0);
  }

  efi::FanChipRegisterProtocol& chip_;
  Output output_;
};

}  // namespace

void ApplyFanCurveToChip(const efi::FanProfileRecord& record, efi::FanProfile profile, bool stop) {
  auto* chip = LocateProtocol<efi::FanChipRegisterProtocol>();
  if (!chip) return;
  const FanOutput output{*chip, record.fan == efi::FanId::kCpu ? Output::kCpu : Output::kChassis};
  const FanCurve& curve = record.CurveOf(profile);
  if (profile == efi::FanProfile::kFullSpeed) {
    output.SetFanFullSpeed();
  } else if (profile == efi::FanProfile::kManual) {
    // Points 0 and 4 of a manual curve are not sent; the chip gets the three between them.
    output.ProgramFanManual(PointOf(curve, 1), PointOf(curve, 2), PointOf(curve, 3), stop);
  } else if (record.type == efi::FanType::kDc) {
    // Takes full duty at the third point for granted and does not read that duty.
    output.ProgramFanThreePoint(PointOf(curve, 0), PointOf(curve, 1), curve.temperatures[2]);
  } else {
    output.ProgramFanTwoPoint(PointOf(curve, 0), curve.temperatures[1]);
  }
}

}  // namespace zorv::gui
