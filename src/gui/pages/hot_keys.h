// The function keys and Escape, which work on whatever page passes them on.
#pragma once

#include "uefi/board/console_key.h"

namespace zorv::gui {

void DispatchGuiHotKey(const efi::KeyRecord& key);

// The list of the keys.
void ShowGeneralHelp();

}  // namespace zorv::gui
