#include "sim/update/flash_chip.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "sim/core/service.h"
#include "uefi/boot_services.h"

namespace zorv::sim {

FlashChip::FlashChip()
    : contents_(kSize, 0xFF),
      protocol_{contents_.data(), kSize, SERVICE(FlashChip, WriteBlock), SERVICE(FlashChip, TakesOlderImages)},
      installed_{protocol_} {
  ASSERT(InstallProtocol(installed_).ok());
  Result<Event> readyToBoot = Event::InGroup(efi::kReadyToBootGroup, [this] { guard_.Close(protocol_); });
  ASSERT(readyToBoot.ok());
  readyToBoot_ = std::move(*readyToBoot);
}

Status FlashChip::WriteBlock(board::FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  if (block >= kSize / kBlockSize) Fatal("a write beyond the flash chip");
  if (writing_) return Status::kAccessDenied;
  const ScopedValue inWrite{writing_, true};
  CopyBytes(incoming_, {data, kBlockSize});
  TRY(guard_.Check(protocol_, block, incoming_));
  Stall(5ms);
  if (!wornOut_) CopyBytes(contents().subspan(block * kBlockSize), incoming_);
  guard_.Written(protocol_, block);
  return Status::kSuccess;
}

efi::Boolean FlashChip::TakesOlderImages(const board::FlashChipProtocol*) { return !guard_.closed(); }

Status FlashChip::Load(ByteReader& in) {
  CopyBytes(contents_, TRY(in.Bytes(kSize)));
  return Status::kSuccess;
}

}  // namespace zorv::sim
