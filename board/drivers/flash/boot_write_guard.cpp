#include "board/drivers/flash/boot_write_guard.h"

namespace zorv::board {

void BootWriteGuard::Started(const BootableCopy& running) {
  started_ = Checked{running.copy, VersionNumber(running.label)};
}

void BootWriteGuard::Close(const FlashChipProtocol& chip) {
  if (closed_) return;
  closed_ = true;
  ReadChoice(chip);
}

Status BootWriteGuard::Check(const FlashChipProtocol& chip, size_t block, ByteSpan data) const {
  if (!closed_ || !starting_) return Status::kSuccess;
  const ImageCopies copies{chip};
  const std::optional<ImageCopy> copy = copies.CopyHolding(block);
  if (copy == starting_ || copy == chosen_) return Status::kWriteProtected;
  if (!copies.IsRecordBlock(block)) return Status::kSuccess;
  const Result<BootableCopy> after = copies.BootableWith(block, data);
  if (!after || VersionNumber(after->label) < startingVersion_) return Status::kWriteProtected;
  return Status::kSuccess;
}

void BootWriteGuard::Written(const FlashChipProtocol& chip, size_t block) {
  started_.reset();
  if (closed_ && ImageCopies{chip}.IsRecordBlock(block)) ReadChoice(chip);
}

void BootWriteGuard::ReadChoice(const FlashChipProtocol& chip) {
  const ImageCopies copies{chip};
  chosen_ = copies.Chosen();
  if (started_) {
    starting_ = started_->copy;
    startingVersion_ = started_->version;
    return;
  }
  const Result<BootableCopy> starting = copies.FindBootable();
  starting_ = starting ? std::optional{starting->copy} : std::nullopt;
  startingVersion_ = starting ? VersionNumber(starting->label) : 0;
}

}  // namespace zorv::board
