#include "gui/pages/info/tuning.h"

#include <optional>

#include "base/singleton.h"
#include "engine/board_variables.h"
#include "engine/state.h"
#include "gui/pages/board_settings.h"
#include "post/services/setup_services.h"

namespace zorv::gui {
namespace {

constexpr VariableName kOverclockingVariable{u"VARSTORE_OCMR_SETTINGS_NAME",
                                             "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid};
constexpr size_t kOverclockOffset = 8;
constexpr size_t kPowerSavingOffset = 13;

struct TuningSettings {
  uint8_t powerSaving;
  uint8_t overclock;

  bool operator==(const TuningSettings&) const = default;
};

// The settings that the current profile stands for.
std::optional<TuningSettings>& Baseline() { return Singleton<std::optional<TuningSettings>>(); }

// Empty when "Setup" is missing or too short.
MutableByteSpan ProfileByte() {
  return Clip(post::FindEditVariable(engine::kSetupVariable), ToUnderlying(SetupByte::kTuningProfile), 1);
}

std::optional<TuningSettings> ReadSettings() {
  const ByteSpan settings = post::FindEditVariable(kOverclockingVariable);
  if (settings.size() <= kPowerSavingOffset) return std::nullopt;
  return TuningSettings{settings[kPowerSavingOffset], settings[kOverclockOffset]};
}

void ApplyTuningProfile(TuningProfile profile) {
  const MutableByteSpan settings = post::FindEditVariable(kOverclockingVariable);
  if (profile >= TuningProfile::kManual || settings.size() <= kPowerSavingOffset) return;
  settings[kPowerSavingOffset] = profile == TuningProfile::kPowerSaving;
  settings[kOverclockOffset] = profile == TuningProfile::kOverclocked;
  SnapshotTuningState();
}

}  // namespace

Result<TuningProfile> GetSystemTuningProfile() {
  const ByteSpan profile = ProfileByte();
  if (profile.empty()) return Status::kNotFound;
  return TuningProfile{profile[0]};
}

void SetSystemTuningProfile(TuningProfile profile) {
  if (GetSystemTuningProfile().valueOr(profile) == profile) return;
  StoreNumber(ProfileByte(), ToUnderlying(profile));
  ApplyTuningProfile(profile);
  engine::State().resetNeeded = true;
}

void DetectTuningOverride() {
  const std::optional<TuningSettings> settings = ReadSettings();
  if (!Baseline()) Baseline() = settings;
  if (settings && settings != Baseline()) StoreNumber(ProfileByte(), ToUnderlying(TuningProfile::kManual));
}

void SnapshotTuningState() { Baseline() = ReadSettings(); }

}  // namespace zorv::gui
