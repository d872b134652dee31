// What the flash chip still takes once the board has started a boot option. Anything that the board boots can reach
// the chip as well as the flash driver can, so the chip itself keeps the firmware that starts next from growing older.
#pragma once

#include "base/bytes.h"
#include "board/drivers/flash/flash_chip.h"

namespace zorv::board {

// kWriteProtected for a write into the copy that would start next, and for a record that would make an older image
// start than the one that would start now.
Status CheckWriteAfterBoot(const FlashChipProtocol& chip, size_t block, ByteSpan data);

}  // namespace zorv::board
