#include "board/drivers/flash/boot_write_guard.h"

#include "board/drivers/flash/image_copies.h"

namespace zorv::board {

Status CheckWriteAfterBoot(const FlashChipProtocol& chip, size_t block, ByteSpan data) {
  const ImageCopies copies{chip};
  const Result<BootableCopy> starting = copies.FindBootable();
  // A chip without a whole copy has nothing to keep.
  if (!starting) return Status::kSuccess;
  if (copies.CopyHolding(block) == starting->copy) return Status::kWriteProtected;
  if (!copies.IsRecordBlock(block)) return Status::kSuccess;
  const Result<BootableCopy> after = copies.BootableWith(block, data);
  if (!after || VersionNumber(after->label) < VersionNumber(starting->label)) return Status::kWriteProtected;
  return Status::kSuccess;
}

}  // namespace zorv::board
