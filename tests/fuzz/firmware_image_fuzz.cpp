#include "base/capsule_signature.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "board/drivers/flash/image_copies.h"
#include "board/drivers/flash/image_label.h"
#include "sim/core/configuration_tables.h"
#include "sim/machine.h"
#include "sim/update/decompressor.h"
#include "tests/fuzz/harness.h"
#include "update/image/capsule.h"
#include "update/image/flash_driver.h"

namespace zorv::test {

FUZZ_TARGET(firmware_image) {
  sim::The<sim::Decompressor>();
  ASSERT(IsError(AuthenticateImage(input, ImageSource::kDownload)));
  // Without a key the walker is reached, as it is by a signed file.
  IgnoreError(update::LoadFlashDriverFromImage(input, ImageSource::kLocal, {}));
  IgnoreError(board::CheckFlashImage(update::SkipCapsuleHeader(input)));

  sim::The<sim::ConfigurationTables>().SetBootMode(efi::BootMode::kFlashUpdate, input);
  if (const auto capsule = update::FindUpdateCapsule()) ASSERT(ReadCapsuleHeader(*capsule).has_value());
}

// The chip holds what the last update wrote, however far it got.
FUZZ_TARGET(flash_chip) {
  sim::Machine::Get();
  const board::FlashChipProtocol chip{input.data(), input.size(), nullptr};
  const board::ImageCopies copies{chip};
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  if (const Result<board::BootableCopy> running = copies.FindBootable()) {
    ASSERT(running->image.size() <= copies.capacity());
    ASSERT(copies.RecordChoosing(board::OtherCopy(running->copy)).block * kBlockSize < input.size());
    // A write that would replace either record with the chip's first block, once a boot option has started.
    board::BootWriteGuard guard;
    guard.Close(chip);
    const size_t blocks = input.size() / kBlockSize;
    for (size_t block = blocks; block-- > 0 && block + board::ImageCopies::kRecordBlocks >= blocks;) {
      const Status status = guard.Check(chip, block, input.first(kBlockSize));
      ASSERT(status == Status::kSuccess || status == Status::kWriteProtected);
    }
  }
}

}  // namespace zorv::test
