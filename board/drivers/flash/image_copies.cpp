#include "board/drivers/flash/image_copies.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/firmware.h"

namespace zorv::board {
namespace {

constexpr size_t kBlockSize = FlashChipProtocol::kBlockSize;
constexpr uint8_t kErased = 0xFF;

uint32_t Crc32(ByteSpan bytes) {
  uint32_t crc32 = 0;
  IgnoreError(Boot().CalculateCrc32(bytes.data(), bytes.size(), &crc32));
  return crc32;
}

ByteSpan SignedPart(const CopyRecord& record) { return BytesOf(record).first(offsetof(CopyRecord, crc32)); }

}  // namespace

ImageCopies::ImageCopies(const FlashChipProtocol& chip)
    : chip_{chip.contents, chip.size}, blocks_{chip.size / kBlockSize} {
  const size_t half = blocks_ / 2;
  // A chip too small for two copies and the records has neither.
  capacity_ = half > kRecordBlocks ? (blocks_ - half - kRecordBlocks) * kBlockSize : 0;
}

size_t ImageCopies::FirstBlock(ImageCopy copy) const { return copy == ImageCopy::kFirst ? 0 : blocks_ / 2; }

ByteSpan ImageCopies::Block(size_t block) const { return Clip(chip_, block * kBlockSize, kBlockSize); }

std::optional<CopyRecord> ImageCopies::ReadRecord(size_t index, std::optional<PendingRecord> pending) const {
  if (capacity_ == 0) return {};
  const ByteSpan block = pending && pending->index == index ? pending->data : Block(blocks_ - kRecordBlocks + index);
  const Result<CopyRecord> record = ReadAt<CopyRecord>(block);
  if (!record || !SameBytes(BytesOf(record->magic), BytesOf(CopyRecord::kMagic))) return {};
  if (record->copy != ImageCopy::kFirst && record->copy != ImageCopy::kSecond) return {};
  if (record->crc32 != Crc32(SignedPart(*record))) return {};
  return *record;
}

std::optional<ImageCopies::StoredRecord> ImageCopies::NewestRecord(std::optional<PendingRecord> pending) const {
  const std::optional<CopyRecord> first = ReadRecord(0, pending), second = ReadRecord(1, pending);
  // Counted on from either side of a wrap.
  if (second && (!first || static_cast<int32_t>(second->sequence - first->sequence) > 0)) return {{1, *second}};
  if (first) return {{0, *first}};
  return {};
}

ImageCopy ImageCopies::Chosen() const {
  const std::optional<StoredRecord> newest = NewestRecord();
  return newest ? newest->record.copy : ImageCopy::kFirst;
}

Result<BootableCopy> ImageCopies::FindBootable() const { return Bootable(Chosen()); }

Result<BootableCopy> ImageCopies::BootableWith(size_t block, ByteSpan data) const {
  const std::optional<StoredRecord> newest = NewestRecord(PendingRecord{block - (blocks_ - kRecordBlocks), data});
  return Bootable(newest ? newest->record.copy : ImageCopy::kFirst);
}

std::optional<ImageCopy> ImageCopies::CopyHolding(size_t block) const {
  for (const ImageCopy copy : {ImageCopy::kFirst, ImageCopy::kSecond}) {
    const size_t first = FirstBlock(copy);
    if (block >= first && block < first + capacity_ / kBlockSize) return copy;
  }
  return {};
}

bool ImageCopies::IsRecordBlock(size_t block) const {
  return capacity_ != 0 && block >= blocks_ - kRecordBlocks && block < blocks_;
}

Result<BootableCopy> ImageCopies::Bootable(ImageCopy chosen) const {
  const auto whole = [&](ImageCopy copy) -> Result<BootableCopy> {
    const ByteSpan contents = Clip(chip_, FirstBlock(copy) * kBlockSize, capacity_);
    const ImageLabel label = TRY(CheckFlashImage(contents));
    return BootableCopy{copy, label, contents.first(label.imageSize), true};
  };
  Result<BootableCopy> named = whole(chosen);
  if (named) return named;
  Result<BootableCopy> other = whole(OtherCopy(chosen));
  if (!other) return named.status();
  other->chosen = false;
  other->passedOver = named.status();
  return other;
}

RecordBlock ImageCopies::RecordChoosing(ImageCopy copy) const {
  const std::optional<StoredRecord> newest = NewestRecord();
  CopyRecord record{.sequence = newest ? newest->record.sequence + 1 : 0, .copy = copy};
  std::ranges::copy(CopyRecord::kMagic, record.magic);
  record.crc32 = Crc32(SignedPart(record));

  // The newest record stays until this one is whole.
  RecordBlock block{.block = blocks_ - kRecordBlocks + (newest && newest->index == 0 ? 1 : 0)};
  std::fill(std::ranges::copy(BytesOf(record), block.data.begin()).out, block.data.end(), kErased);
  return block;
}

}  // namespace zorv::board
