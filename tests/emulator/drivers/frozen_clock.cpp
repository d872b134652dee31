// Stops the real-time clock at 15 March 2026, 08:30:12, so that a test knows beforehand what a capture is named.
#include "base/firmware.h"
#include "tests/emulator/drivers/support/test_driver.h"

namespace zorv::test {
namespace {

Status EFIAPI FrozenTime(efi::Time* time, void* /*capabilities*/) {
  if (!time) return Status::kInvalidParameter;
  *time = {.year = 2026, .month = 3, .day = 15, .hour = 8, .minute = 30, .second = 12};
  return Status::kSuccess;
}

}  // namespace

Status RunTestDriver() {
  efi::RuntimeServices& runtime = Runtime();
  runtime.GetTime = FrozenTime;
  runtime.header.crc32 = 0;
  return Boot().CalculateCrc32(&runtime, runtime.header.headerSize, &runtime.header.crc32);
}

}  // namespace zorv::test
