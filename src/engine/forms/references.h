// References that lead out of their own form set, by GUID or by the device path of a driver.
#pragma once

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

// Sets their destinations anew, for the form sets that are there now.
void ResolveReferences();

// The device path of a package list's driver, as forms spell it; empty when it has none.
Text DriverPathText(efi::HiiHandle handle);

}  // namespace zorv::engine
