// The board's flash chip. It starts erased and outlives a boot. Writes can be made to fail as "WriteBlock". Once a
// boot option starts, it keeps the firmware that would start from growing older, as the board's own does.
#pragma once

#include <array>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/event.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "board/drivers/flash/flash_chip.h"

namespace zorv::sim {

class FlashChip {
 public:
  static constexpr size_t kSize = 1 << 20;

  FlashChip();

  MutableByteSpan contents() { return contents_; }
  // From now on writes report success and change nothing.
  void WearOut() { wornOut_ = true; }

  Status WriteBlock(board::FlashChipProtocol* self, size_t block, const uint8_t* data);
  // Until the board signals that it is ready to boot.
  efi::Boolean TakesOlderImages(const board::FlashChipProtocol* self);
  void Save(ByteWriter& out) { out.Bytes(contents_); }
  Status Load(ByteReader& in);

 private:
  std::vector<uint8_t> contents_;
  // What the guard judges. Every caller can change the installed protocol, which is a copy.
  board::FlashChipProtocol protocol_;
  board::FlashChipProtocol installed_;
  // The block being written, out of the caller's reach while the guard judges it and the chip takes it. A write from
  // inside that, from a timer, is refused.
  std::array<uint8_t, board::FlashChipProtocol::kBlockSize> incoming_;
  bool writing_ = false;
  bool wornOut_ = false;
  board::BootWriteGuard guard_;
  Event readyToBoot_;
};

}  // namespace zorv::sim
