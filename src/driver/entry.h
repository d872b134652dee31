// Where the firmware starts the driver.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {
struct SystemTable;
}

namespace zorv::driver {

// Registers the strings, reads the setup data, publishes the protocols and waits for the consoles. A failing entry
// leaves nothing installed.
Status DriverEntry(Handle image, efi::SystemTable* system);

}  // namespace zorv::driver
