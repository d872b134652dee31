// The reference board's flash chip, as the machine underneath offers it to the flash driver.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

struct FlashChipProtocol {
  static constexpr Guid kGuid = "C41E8A37-5B09-4D72-A6F3-90B7D2185E4C"_guid;
  // tools/start-board reads this line too.
  static constexpr size_t kBlockSize = 0x1000;

  // The chip reads as memory.
  const uint8_t* contents;
  size_t size;
  // Erases one block and programs it with kBlockSize bytes.
  Status(EFIAPI* WriteBlock)(FlashChipProtocol* self, size_t block, const uint8_t* data);
  // True until the board starts a boot option. From then on the chip itself refuses every write that would make an
  // older image start (boot_write_guard.h), and the flash driver takes no older image.
  efi::Boolean(EFIAPI* TakesOlderImages)(const FlashChipProtocol* self);
};

}  // namespace zorv::board
