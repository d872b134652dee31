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
  ASSERT(IsError(update::AuthenticateImage(input, update::ImageSource::kDownload)));
  // Without a key the walker is reached, as it is by a signed file.
  IgnoreError(update::LoadFlashDriverFromImage(input, update::ImageSource::kLocal, {}));
  IgnoreError(board::CheckFlashImage(update::SkipCapsuleHeader(input)));

  sim::The<sim::ConfigurationTables>().SetBootMode(efi::BootMode::kFlashUpdate, input);
  if (const auto capsule = update::FindUpdateCapsule()) ASSERT(update::ReadCapsuleHeader(*capsule).has_value());
}

}  // namespace zorv::test
