// The emulated flash chip: QEMU maps the state folder's flash.img as the memory of a shared-memory PCI device.
#pragma once

#include "base/result.h"
#include "board/drivers/flash/flash_chip.h"

namespace zorv::board {

Result<FlashChipProtocol*> InstallFlashChip();

}  // namespace zorv::board
