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
  if (const Result<board::BootableCopy> running = copies.FindBootable()) {
    ASSERT(running->image.size() <= copies.capacity());
    ASSERT(copies.RecordChoosing(board::OtherCopy(running->copy)).block * 0x1000 < input.size());
    // A write that would replace either record with the chip's first block, once a boot option has started.
    board::BootWriteGuard guard;
    guard.Close(chip);
    for (size_t block = input.size() / 0x1000; block-- > 0 && block + 2 >= input.size() / 0x1000;) {
      const Status status = guard.Check(chip, block, input.first(0x1000));
      ASSERT(status == Status::kSuccess || status == Status::kWriteProtected);
    }
  }
}

}  // namespace zorv::test
