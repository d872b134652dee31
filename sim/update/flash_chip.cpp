#include "sim/update/flash_chip.h"

#include "base/event.h"
#include "base/protocols.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "sim/core/service.h"
#include "uefi/boot_services.h"

namespace zorv::sim {

FlashChip::FlashChip()
    : contents_(kSize, 0xFF),
      protocol_{contents_.data(), kSize, SERVICE(FlashChip, WriteBlock), SERVICE(FlashChip, TakesOlderImages)} {
  ASSERT(InstallProtocol(protocol_).ok());
  Result<Event> readyToBoot = Event::InGroup(efi::kReadyToBootGroup, [this] { bootStarted_ = true; });
  ASSERT(readyToBoot.ok());
  readyToBoot_ = std::move(*readyToBoot);
}

Status FlashChip::WriteBlock(board::FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  if (block >= kSize / kBlockSize) Fatal("a write beyond the flash chip");
  if (bootStarted_) TRY(board::CheckWriteAfterBoot(protocol_, block, {data, kBlockSize}));
  Stall(5ms);
  if (!wornOut_) CopyBytes(contents().subspan(block * kBlockSize), {data, kBlockSize});
  return Status::kSuccess;
}

efi::Boolean FlashChip::TakesOlderImages(const board::FlashChipProtocol*) { return !bootStarted_; }

Status FlashChip::Load(ByteReader& in) {
  CopyBytes(contents_, TRY(in.Bytes(kSize)));
  return Status::kSuccess;
}

}  // namespace zorv::sim
