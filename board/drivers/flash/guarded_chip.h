// A flash chip's write path, as every chip of the board takes it: one block at a time, judged by the boot write guard.
// The guard judges the chip's own description and its own copy of the block, since a caller can change the installed
// protocol and, from its timers, the block it handed over; a write from inside another is refused, as it would change
// the chip under the guard.
#pragma once

#include <array>
#include <functional>

#include "base/bytes.h"
#include "base/event.h"
#include "base/result.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "board/drivers/flash/flash_chip.h"

namespace zorv::board {

class GuardedChip {
 public:
  // Puts the block that the guard let through onto the chip.
  using Store = std::function<void(size_t block, ByteSpan data)>;

  // Installs a copy of `chip` for callers, and closes the guard when the board is ready to boot.
  Status Install(const FlashChipProtocol& chip);

  // The chip as it is; what the guard judges.
  const FlashChipProtocol& chip() const { return chip_; }
  BootWriteGuard& guard() { return guard_; }

  // kAccessDenied inside another write; else the guard's verdict on `data`, which is stored when it agrees.
  Status Write(size_t block, const uint8_t* data, const Store& store);

 private:
  FlashChipProtocol chip_{};
  FlashChipProtocol installed_{};
  BootWriteGuard guard_;
  Event readyToBoot_;
  std::array<uint8_t, FlashChipProtocol::kBlockSize> incoming_{};
  bool writing_ = false;
};

}  // namespace zorv::board
