// What the flash chip still takes once the board has started a boot option. Anything that the board boots can reach
// the chip as well as the flash driver can, so the chip itself keeps the firmware that starts next from growing older.
// An image's version is the one that its signature covers: a copy that fails CheckFlashImage is one that the loader
// passes over, so it counts for nothing here either.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "board/drivers/flash/flash_chip.h"
#include "board/drivers/flash/image_copies.h"

namespace zorv::board {

class BootWriteGuard {
 public:
  // The copy that the loader checked and starts. Until the chip is first written, closing takes that as what would
  // start, and need not check the copy again.
  void Started(const BootableCopy& running);
  // When the board starts its first boot option; it stays closed until the next power-on.
  void Close(const FlashChipProtocol& chip);
  bool closed() const { return closed_; }

  // Once closed, kWriteProtected for a write into the copy that would start or that the newest record names (which a
  // write could make whole), and for a record that would make an older image start than the one that would start now.
  Status Check(const FlashChipProtocol& chip, size_t block, ByteSpan data) const;
  // After each write that Check let through.
  void Written(const FlashChipProtocol& chip, size_t block);

 private:
  // Only a record changes these while the guard is closed, as neither copy that they name can be written.
  void ReadChoice(const FlashChipProtocol& chip);

  struct Checked {
    ImageCopy copy;
    uint64_t version;
  };

  std::optional<Checked> started_;
  bool closed_ = false;
  ImageCopy chosen_ = ImageCopy::kFirst;
  // None on a chip without a whole copy, which has nothing to keep.
  std::optional<ImageCopy> starting_;
  uint64_t startingVersion_ = 0;
};

}  // namespace zorv::board
