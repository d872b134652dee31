// RE Direr 3, the firmware updater: its page, and the steps from a firmware file to the reset.
#pragma once

#include "base/bytes.h"
#include "update/image/signature.h"

namespace zorv::update {

// Opens the page and makes it the one that dialogs go back to. In flash-update boot mode, writes the capsule at once.
void EnterQxFlash();

// Brings the open page to the front, up to date.
void ShowQxFlashPage();

// Authenticates and checks the file, shows what it is, asks, writes it and resets. It comes back, with the page in
// front, only when the user declined or has been told what failed.
void InstallFirmware(ByteSpan file, ImageSource source);

}  // namespace zorv::update
