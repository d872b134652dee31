#include "board/drivers/flash/flash_driver.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/byte_reader.h"
#include "base/capsule_signature.h"
#include "base/memory.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "base/singleton.h"
#include "board/drivers/flash/flash_chip.h"
#include "board/drivers/flash/image_copies.h"
#include "board/drivers/flash/image_label.h"
#include "settings/product.h"
#include "uefi/board/firmware_capsule.h"
#include "uefi/board/flash.h"

namespace zorv::board {
namespace {

constexpr size_t kBlockSize = FlashChipProtocol::kBlockSize;
constexpr size_t kProgressSteps = 50;
constexpr uint8_t kErased = 0xFF;
constexpr size_t kMajorDigits = 2;

// What a call returns: a caller sees only the low half of a status.
enum Outcome : uint32_t {
  kDone,
  kFailed,
  kBusy = static_cast<uint32_t>(Status::kAccessDenied),
};

// Whether the caller's image is the one to write, or only to be checked.
enum class Purpose { kCheck, kWrite };

class FlashDriver {
 public:
  FlashDriver() {
    const std::string_view version = settings::kVersion;
    CopyBytes(MutableBytesOf(label_.model), ElementBytes(std::string_view{settings::kModel}));
    CopyBytes(MutableBytesOf(label_.versionMajor), ElementBytes(version.substr(0, kMajorDigits)));
    CopyBytes(MutableBytesOf(label_.versionMinor), ElementBytes(version.substr(kMajorDigits)));
    CopyBytes(MutableBytesOf(label_.date), ElementBytes(std::string_view{settings::kDate}));
  }

  efi::FlashInfoBlock* info() { return &info_; }

  Outcome Check(const void* capsule) {
    if (busy_) return kBusy;
    const ScopedValue inCall{busy_, true};
    if (Begin() != kDone) return kFailed;
    return Verify(CallersFile(capsule), Purpose::kCheck) ? kDone : kFailed;
  }

  // The progress callback runs the caller's code, which may call again: that call is refused before it changes
  // anything, as the block and the chip belong to this one until it returns.
  Outcome Flash(const void* capsule, efi::FlashProtocol::Callback progress) {
    if (busy_) return kBusy;
    const ScopedValue inCall{busy_, true};
    if (Begin() != kDone) return kFailed;
    // The caller keeps running while it is called back, so what is checked and written must be out of its reach.
    const Result<Buffer> file = Buffer::CopyOf(CallersFile(capsule));
    if (!file) return Fail("There is not enough memory for the image.");
    const std::optional<ByteSpan> image = Verify(*file, Purpose::kWrite);
    if (!image) return kFailed;

    const ImageCopies copies{*chip_};
    const Result<BootableCopy> running = copies.FindBootable();
    const ImageCopy target = running ? OtherCopy(running->copy) : ImageCopy::kFirst;
    const size_t firstBlock = copies.FirstBlock(target);
    const size_t blocks = AlignUp(image->size(), kBlockSize) / kBlockSize;
    const size_t blocksPerStep = blocks / kProgressSteps + 1;
    for (size_t block = 0; block < blocks; ++block) {
      const ByteSpan data = Clip(*image, block * kBlockSize, kBlockSize);
      if (WriteBlock(firstBlock + block, data) != kDone) return kFailed;
      remainingBytes_ -= static_cast<uint32_t>(data.size());
      if (progress && (block % blocksPerStep == 0 || remainingBytes_ == 0)) progress();
    }
    // Last, so that until here the running copy is still the one that starts.
    const RecordBlock record = copies.RecordChoosing(target);
    return WriteBlock(record.block, record.data);
  }

 private:
  Outcome Fail(const char* reason) {
    info_.errorText = reason;
    return kFailed;
  }

  Outcome Begin() {
    chip_ = LocateProtocol<FlashChipProtocol>();
    return chip_ ? kDone : Fail("No flash chip was found.");
  }

  // No length comes with the pointer: the caller vouches for the header and the size that it states.
  static ByteSpan CallersFile(const void* capsule) {
    const auto* bytes = static_cast<const uint8_t*>(capsule);
    const auto header = *ReadAt<efi::FirmwareCapsuleHeader>({bytes, sizeof(efi::FirmwareCapsuleHeader)});
    return {bytes, header.guid == efi::FirmwareCapsuleHeader::kGuid ? header.totalSize : sizeof header};
  }

  // The image that the capsule wraps. Whoever calls, only one signed with the key that this firmware trusts passes.
  std::optional<ByteSpan> Verify(ByteSpan file, Purpose purpose) {
    const auto header = ReadCapsuleHeader(file);
    if (!header) return Refuse("The file is not a firmware capsule.");
    if (IsError(AuthenticateImage(file, ImageSource::kLocal))) return Refuse(kUntrusted);
    const ByteSpan contents = Clip(file, header->imageOffset);

    // The image carries a signature of its own, which is what the loader checks at every start.
    const Result<ImageLabel> label = CheckFlashImage(contents);
    if (label.status() == Status::kSecurityViolation) return Refuse(kUntrusted);
    if (!label) return Refuse("The image is damaged.");
    if (std::string_view{label->model} != RunningModel()) return Refuse("The image is for another board.");
    if (label->imageSize > ImageCopies{*chip_}.capacity()) return Refuse("The image does not fit the flash chip.");
    if (IsOlderThanRunning(*label)) {
      // A signed release with known faults is still signed. Only setup, before anything is booted, writes one, and
      // only when its owner has said yes to that.
      if (!chip_->TakesOlderImages || !chip_->TakesOlderImages(chip_)) return Refuse(kOlderRefused);
      if (purpose == Purpose::kWrite && (flags_ & efi::kFlashOlderConfirmed) == 0) return Refuse(kOlderRefused);
    }

    label_ = *label;
    remainingBytes_ = label_.imageSize;
    return contents.first(label_.imageSize);
  }

  std::optional<ByteSpan> Refuse(const char* reason) {
    Fail(reason);
    return {};
  }

  bool IsOlderThanRunning(const ImageLabel& label) const {
    const Result<BootableCopy> running = ImageCopies{*chip_}.FindBootable();
    return running && VersionNumber(label) < VersionNumber(running->label);
  }

  // This code came with the image, so only the chip knows what board it is on. A blank chip takes any image of ours.
  std::string RunningModel() const {
    const Result<BootableCopy> running = ImageCopies{*chip_}.FindBootable();
    return running ? running->label.model : settings::kModel;
  }

  Outcome WriteBlock(size_t block, ByteSpan data) {
    std::array<uint8_t, kBlockSize> wanted;
    std::fill(std::ranges::copy(data, wanted.begin()).out, wanted.end(), kErased);
    const ByteSpan stored{chip_->contents + block * kBlockSize, kBlockSize};
    if (SameBytes(stored, wanted)) return kDone;
    if (IsError(chip_->WriteBlock(chip_, block, wanted.data()))) return Fail("The flash chip refused a write.");
    return SameBytes(stored, wanted) ? kDone : Fail("The flash chip did not keep what was written.");
  }

  static constexpr const char* kUntrusted = "The image is not signed with a trusted key.";
  static constexpr const char* kOlderRefused = "The image is older than the running firmware.";

  FlashChipProtocol* chip_ = nullptr;
  bool busy_ = false;
  ImageLabel label_{};
  uint32_t flags_ = 0;
  uint32_t remainingBytes_ = 0;
  efi::FlashInfoBlock info_{
      .versionMajor = label_.versionMajor,
      .versionMinor = label_.versionMinor,
      .date = label_.date,
      .flags = &flags_,
      .remainingBytes = &remainingBytes_,
      .model = label_.model,
      .errorText = "",
  };
};

uint32_t EFIAPI Flash(const void* image, efi::FlashProtocol::Callback progress, size_t) {
  return Singleton<FlashDriver>().Flash(image, progress);
}

uint32_t EFIAPI Check(const void* image, efi::FlashProtocol::Callback, size_t) {
  return Singleton<FlashDriver>().Check(image);
}

}  // namespace

Status StartFlashDriver() {
  static efi::FlashProtocol protocol{nullptr, Singleton<FlashDriver>().info(), Flash, Check};
  return InstallProtocol(protocol).status();
}

}  // namespace zorv::board
