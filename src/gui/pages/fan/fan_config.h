// The curves of the CPU fan and the chassis fan: built from the board's presets and the user's settings, published for
// other modules, and written back into "WFan" and the fan chip when the user changes them.
#pragma once

#include "base/result.h"
#include "uefi/board/fan_profile.h"

namespace zorv::gui {

using efi::FanCurve;
using efi::FanId;
using efi::FanProfile;
using efi::FanProfileRecord;
using efi::FanType;

// Builds the records from the variables as they are being edited, and publishes them on a new handle.
Status LoadWFanConfig();

// The record of the type that the fan is driven as.
const FanProfileRecord& PublishedFan(FanId fan);

// Publishes the fan's record of that type, and switches the chassis fan's header over. A fixed type counts as DC.
void SelectFanType(FanId fan, FanType type);

struct FanSettings {
  FanId fan;
  FanProfile profile;
  FanCurve manual;
  FanType type;
  bool stop;
};

// The chip follows at once; "WFan" is saved or discarded with the other settings.
void SaveWFanSettings(const FanSettings& settings);

}  // namespace zorv::gui
