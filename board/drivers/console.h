// The board's console driver: its key protocol, on top of Simple Text Input Ex, and Console Control.
#pragma once

#include "uefi/board/console_key.h"

namespace zorv::board {

// Setup makes the console-out handle the console-in handle, so both get the key protocol and Input Ex.
Status StartConsoleKeys();

// Adds a key as if it had been typed; the on-screen keyboard types this way.
void InjectKey(const efi::KeyRecord& key);

// The last of the console protocols: its arrival brings up the POST screen.
Status StartConsoleControl();

}  // namespace zorv::board
