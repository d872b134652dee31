// The O.C. profile screen: loads and saves profiles on a USB drive for the module that opens it and owns their format,
// and saves a readable report of the settings.
#pragma once

#include "uefi/board/setup_services.h"

namespace zorv::gui {

// Waits until the user leaves the screen. kLoadError, after a message, when there is no USB drive.
Status RunProfileScreen(efi::ProfileCallback callback);

}  // namespace zorv::gui
