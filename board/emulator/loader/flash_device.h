// The emulated flash chip: QEMU maps the state folder's flash.img as the memory of a shared-memory PCI device.
#pragma once

#include "base/result.h"
#include "board/drivers/flash/flash_chip.h"
#include "board/drivers/flash/image_copies.h"

namespace zorv::board {

// The size of flash.img. tools/start-board reads this line too.
inline constexpr size_t kEmulatedChipSize = 16 << 20;

Result<FlashChipProtocol*> InstallFlashChip();
// The copy that the loader has checked and starts, for the chip's guard.
void NoteStartingCopy(const BootableCopy& running);

}  // namespace zorv::board
