// The board's flash chip. It starts erased and outlives a boot. Writes can be made to fail as "WriteBlock". Once a
// boot option starts, it keeps the firmware that would start from growing older, as the board's own does.
#pragma once

#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "board/drivers/flash/flash_chip.h"
#include "board/drivers/flash/guarded_chip.h"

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
  bool wornOut_ = false;
  board::GuardedChip guarded_;
};

}  // namespace zorv::sim
