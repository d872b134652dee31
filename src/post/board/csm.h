// Hook bodies around the compatibility support module (CSM), the legacy BIOS inside UEFI firmware.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// At setup's start: has the next save work out, from the user's choice and Secure Boot, whether the CSM is to run.
Status InitCsmPolicy();

// Loaders that were written for a BIOS look for the ACPI and SMBIOS tables below 1 MiB, even when UEFI starts them.
Status CopyTablesToLegacyRegion();
// The CSM puts an RSDP of its own there, and a legacy system must not find ours first.
void ClearLegacyRsdpCopy();

// The legacy BIOS tries one device for each call, so after the first has failed it is called for each further one.
Status HandleLegacyBootCurrent();

}  // namespace zorv::post
