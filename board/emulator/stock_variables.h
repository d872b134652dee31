// The stock firmware keeps some global variables for itself. It write-protects "PlatformLangCodes",
// "BootOptionSupport" and "OsIndicationsSupported", and at every boot overwrites "Timeout" and any "PlatformLang" that
// it does not know. The board gives them back by keeping copies under a GUID of its own.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

// Lasts until the operating system takes over.
Status TakeOverStockVariables();

}  // namespace zorv::board
