#include "sim/update/flash_chip.h"

#include "base/event.h"
#include "base/protocols.h"
#include "sim/core/service.h"
#include "uefi/boot_services.h"

namespace zorv::sim {

FlashChip::FlashChip() : contents_(kSize, 0xFF) {
  const Status installed =
      guarded_.Install({contents_.data(), kSize, SERVICE(FlashChip, WriteBlock), SERVICE(FlashChip, TakesOlderImages)});
  ASSERT(installed == Status::kSuccess);
}

Status FlashChip::WriteBlock(board::FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  if (block >= kSize / kBlockSize) Fatal("a write beyond the flash chip");
  return guarded_.Write(block, data, [this](size_t at, ByteSpan bytes) {
    Stall(5ms);
    if (!wornOut_) CopyBytes(contents().subspan(at * kBlockSize), bytes);
  });
}

efi::Boolean FlashChip::TakesOlderImages(const board::FlashChipProtocol*) { return !guarded_.guard().closed(); }

Status FlashChip::Load(ByteReader& in) {
  CopyBytes(contents_, TRY(in.Bytes(kSize)));
  return Status::kSuccess;
}

}  // namespace zorv::sim
