#include "sim/update/flash_chip.h"

#include "base/event.h"
#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {

FlashChip::FlashChip() : contents_(kSize, 0xFF), protocol_{contents_.data(), kSize, SERVICE(FlashChip, WriteBlock)} {
  ASSERT(InstallProtocol(protocol_).ok());
}

Status FlashChip::WriteBlock(board::FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  if (block >= kSize / kBlockSize) Fatal("a write beyond the flash chip");
  Stall(5ms);
  if (!wornOut_) CopyBytes(contents().subspan(block * kBlockSize), {data, kBlockSize});
  return Status::kSuccess;
}

Status FlashChip::Load(ByteReader& in) {
  CopyBytes(contents_, TRY(in.Bytes(kSize)));
  return Status::kSuccess;
}

}  // namespace zorv::sim
