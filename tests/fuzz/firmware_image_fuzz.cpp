#include "base/capsule_signature.h"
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
  }
}

}  // namespace zorv::test
