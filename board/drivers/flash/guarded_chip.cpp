#include "board/drivers/flash/guarded_chip.h"

#include "base/protocols.h"
#include "base/scoped_value.h"
#include "uefi/boot_services.h"

namespace zorv::board {

Status GuardedChip::Install(const FlashChipProtocol& chip) {
  chip_ = chip;
  installed_ = chip;
  readyToBoot_ = TRY(Event::InGroup(efi::kReadyToBootGroup, [this] { guard_.Close(chip_); }));
  return InstallProtocol(installed_).status();
}

Status GuardedChip::Write(size_t block, const uint8_t* data, const Store& store) {
  if (writing_) return Status::kAccessDenied;
  const ScopedValue inWrite{writing_, true};
  CopyBytes(incoming_, {data, FlashChipProtocol::kBlockSize});
  TRY(guard_.Check(chip_, block, incoming_));
  store(block, incoming_);
  guard_.Written(chip_, block);
  return Status::kSuccess;
}

}  // namespace zorv::board
