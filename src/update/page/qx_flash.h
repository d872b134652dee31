// RE Direr 3, the firmware updater: its page, and the steps from a firmware file to the reset.
#pragma once

#include "base/bytes.h"
#include "base/capsule_signature.h"

namespace zorv::update {

// In flash-update and recovery boot modes the updater is all that setup shows, and leaving it resets.
bool BootModeIsForUpdate();
// The internet update asks to be opened again after the reset that enables the network.
bool UpdateWasRequested();

// Opens the page and makes it the one that dialogs go back to. In flash-update boot mode, writes the capsule at once.
void EnterQxFlash();

// Brings the open page to the front, up to date.
void ShowQxFlashPage();

// Authenticates and checks the file, shows what it is, asks, writes it and resets. It comes back, with the page in
// front, only when the user declined or has been told what failed.
void InstallFirmware(ByteSpan file, ImageSource source);

}  // namespace zorv::update
