// The system-tuning profile: presets for two of the overclocking settings. All changes are edits, as a user's are.
#pragma once

#include "base/result.h"

namespace zorv::gui {

enum class TuningProfile : uint8_t { kPowerSaving, kNormal, kOverclocked, kManual };
inline constexpr uint8_t kTuningProfileCount = 4;

// kNotFound while "Setup" is not being edited. The stored byte can be any number.
Result<TuningProfile> GetSystemTuningProfile();
// A change applies the profile's settings and asks for a reset.
void SetSystemTuningProfile(TuningProfile profile);

// Makes the profile manual if one of its two settings was changed by other means.
void DetectTuningOverride();
// Accepts the two settings as they are now, as after loading defaults.
void SnapshotTuningState();

}  // namespace zorv::gui
