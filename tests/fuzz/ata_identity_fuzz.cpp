/*
 * Lets DescribeAtaDrive read the input as a drive's answer to Identify.
 */
#include "gui/pages/info/ata_identity.h"
#include "sim/machine.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

FUZZ_TARGET(ata_identity) {
  struct Drive : efi::DiskInfoProtocol {
    ByteSpan answer;
  } drive{{}, input};
  drive.Identify = [](efi::DiskInfoProtocol* self, void* data, uint32_t* size) EFIAPI {
    const ByteSpan answer = static_cast<Drive*>(self)->answer;
    // A longer answer is cut to the caller's buffer, yet its full size is reported along with the
    // error.
    const size_t copied = CopyBytes({static_cast<uint8_t*>(data), *size}, answer);
    *size = static_cast<uint32_t>(answer.size());
    return copied < answer.size() ? Status::kBufferTooSmall : Status::kSuccess;
  };
  sim::Machine::Get();
  gui::DescribeAtaDrive(drive);
}

}  // namespace zorv::test
