// The board's O.C. profiles: the settings being edited as one ".CMO" file, which setup's profile screen reads and
// writes without looking inside.
#pragma once

#include "uefi/board/setup_services.h"

namespace zorv::board {

// Opens the profile screen of the running setup, and waits until it is left.
Status RunProfileTool();

// The screen's callback. A profile is applied whole or not at all.
efi::ProfileResult EFIAPI TransferProfile(efi::ProfileOperation operation, uint64_t* size, void** data);

}  // namespace zorv::board
