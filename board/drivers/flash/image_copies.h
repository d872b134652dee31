// The two copies of the firmware on the flash chip, and the record of which one starts. An update writes the copy that
// is not running and only then the record, so that a power cut at any moment leaves a whole copy for the loader.
//
//   first copy    the first half of the chip. A chip programmed with the build's image holds only this, and no record
//   second copy   the second half, less its last two blocks
//   records       the last two blocks. An update writes the one that does not hold the newest record, so that a cut
//                 inside that write leaves the other
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "base/result.h"
#include "board/drivers/flash/flash_chip.h"
#include "board/drivers/flash/image_label.h"

namespace zorv::board {

enum class ImageCopy : uint32_t { kFirst, kSecond };

constexpr ImageCopy OtherCopy(ImageCopy copy) {
  return copy == ImageCopy::kFirst ? ImageCopy::kSecond : ImageCopy::kFirst;
}

// The start of a record block; the rest of the block is erased.
struct CopyRecord {
  static constexpr char kMagic[8] = {'Z', 'O', 'R', 'V', ' ', 'S', 'E', 'L'};

  char magic[8];
  // One more than the record before it.
  uint32_t sequence;
  ImageCopy copy;
  // Of the bytes before it.
  uint32_t crc32;
};
static_assert(sizeof(CopyRecord) == 20);

struct BootableCopy {
  ImageCopy copy;
  ImageLabel label;
  // The whole image, label.imageSize bytes.
  ByteSpan image;
  // False when the record's copy is damaged or unsigned and this is the other one.
  bool chosen;
  // Why the record's copy was passed over, when it was.
  Status passedOver = Status::kSuccess;
};

struct RecordBlock {
  size_t block;
  std::array<uint8_t, FlashChipProtocol::kBlockSize> data;
};

class ImageCopies {
 public:
  // tools/start-board reads this line too.
  static constexpr size_t kRecordBlocks = 2;

  explicit ImageCopies(const FlashChipProtocol& chip);

  size_t FirstBlock(ImageCopy copy) const;
  // The largest image that fits either copy.
  size_t capacity() const { return capacity_; }

  // The copy that the newest whole record names; the first without one.
  ImageCopy Chosen() const;
  // The chosen copy when it is whole and signed (CheckFlashImage), else the other one when that is; else the chosen
  // copy's fault.
  Result<BootableCopy> FindBootable() const;
  // What to write, after a whole copy, to make it the chosen one.
  RecordBlock RecordChoosing(ImageCopy copy) const;

  // The copy that holds `block`, if one does.
  std::optional<ImageCopy> CopyHolding(size_t block) const;
  bool IsRecordBlock(size_t block) const;
  // What the loader would start if `block`, a record block, held `data`.
  Result<BootableCopy> BootableWith(size_t block, ByteSpan data) const;

 private:
  struct StoredRecord {
    // Of the two record blocks.
    size_t index;
    CopyRecord record;
  };

  // A record block that is about to be written, and what it will hold.
  struct PendingRecord {
    size_t index;
    ByteSpan data;
  };

  std::optional<CopyRecord> ReadRecord(size_t index, std::optional<PendingRecord> pending = {}) const;
  std::optional<StoredRecord> NewestRecord(std::optional<PendingRecord> pending = {}) const;
  Result<BootableCopy> Bootable(ImageCopy chosen) const;
  ByteSpan Block(size_t block) const;

  ByteSpan chip_;
  size_t blocks_;
  size_t capacity_;
};

}  // namespace zorv::board
