#include "base/capsule_signature.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "board/drivers/flash/image_copies.h"
#include "board/drivers/flash/image_label.h"
#include "sim/core/configuration_tables.h"
#include "sim/machine.h"
#include "sim/update/decompressor.h"
#include "tests/fuzz/harness.h"
#include "tests/support/update/firmware_image.h"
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

namespace {

using board::ImageCopy;

constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;

enum class Signing { kBoardsKey, kOtherKey, kNone, kChangedAfter };

// Each build makes a key of its own, so no kept input can hold a signature by it. The byte where a copy's signature
// goes says instead how the copy is signed: an odd one, with the build's key, which the chip trusts as the board's.
Signing SigningAsked(uint8_t byte) {
  constexpr Signing kOthers[] = {Signing::kOtherKey, Signing::kNone, Signing::kChangedAfter};
  return byte & 1 ? Signing::kBoardsKey : kOthers[byte / 2 % std::size(kOthers)];
}

void SignCopies(MutableByteSpan chip) {
  const board::ImageCopies copies{board::FlashChipProtocol{chip.data(), chip.size(), nullptr}};
  for (const ImageCopy copy : {ImageCopy::kFirst, ImageCopy::kSecond}) {
    const MutableByteSpan contents = Clip(chip, copies.FirstBlock(copy) * kBlockSize, copies.capacity());
    const Result<board::ImageLabel> label = ReadAt<board::ImageLabel>(contents);
    // Too short for a signature, or for CheckFlashImage to reach it.
    if (!label || label->imageSize <= board::ImageLabel::kVolumesOffset || label->imageSize > contents.size()) continue;
    const MutableByteSpan image = contents.first(label->imageSize);
    switch (SigningAsked(image[board::kImageSignatureOffset])) {
      case Signing::kBoardsKey:
        SignFlashImage(image, Signer::kBuildKey);
        break;
      case Signing::kOtherKey:
        SignFlashImage(image, Signer::kStranger);
        break;
      case Signing::kNone:
        break;
      case Signing::kChangedAfter:
        // In the label's block, where only the signature covers it.
        SignFlashImage(image, Signer::kBuildKey);
        image[board::kImageSignatureOffset + board::kImageSignatureSize] ^= 1;
        break;
    }
  }
}

}  // namespace

// The chip holds what the last update wrote, however far it got, and copies signed or not.
FUZZ_TARGET(flash_chip) {
  sim::Machine::Get();
  Bytes contents = ToBytes(input);
  SignCopies(contents);
  const board::FlashChipProtocol chip{contents.data(), contents.size(), nullptr};
  const board::ImageCopies copies{chip};
  const Result<board::BootableCopy> running = copies.FindBootable();
  if (!running) return;
  ASSERT(running->image.size() <= copies.capacity());
  const board::RecordBlock choosingOther = copies.RecordChoosing(board::OtherCopy(running->copy));
  ASSERT(choosingOther.block * kBlockSize < contents.size());

  // Once a boot option has started, a guard that the loader told what starts answers as one that looked itself.
  board::BootWriteGuard guard, told;
  told.Started(*running);
  guard.Close(chip);
  told.Close(chip);
  const auto allows = [&](size_t block, ByteSpan data) {
    const Status status = guard.Check(chip, block, data);
    ASSERT(status == Status::kSuccess || status == Status::kWriteProtected);
    ASSERT(told.Check(chip, block, data) == status);
    return status == Status::kSuccess;
  };
  const ByteSpan firstBlock = ByteSpan{contents}.first(kBlockSize);
  ASSERT(!allows(copies.FirstBlock(running->copy), firstBlock));
  const size_t blocks = contents.size() / kBlockSize;
  for (size_t block = blocks - board::ImageCopies::kRecordBlocks; block < blocks; ++block) {
    allows(block, firstBlock);
    allows(block, choosingOther.data);
  }

  // What starts after a record that the guard let through is never older than what started.
  if (!allows(choosingOther.block, choosingOther.data)) return;
  CopyBytes(MutableByteSpan{contents}.subspan(choosingOther.block * kBlockSize, kBlockSize), choosingOther.data);
  guard.Written(chip, choosingOther.block);
  told.Written(chip, choosingOther.block);
  const Result<board::BootableCopy> next = copies.FindBootable();
  ASSERT(next && VersionNumber(next->label) >= VersionNumber(running->label));
  for (const ImageCopy copy : {ImageCopy::kFirst, ImageCopy::kSecond}) allows(copies.FirstBlock(copy), firstBlock);
}

}  // namespace zorv::test
