#include "board/drivers/flash/flash_driver.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/flash/flash_chip.h"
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

enum Outcome : uint32_t { kDone, kFailed };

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
    chip_ = LocateProtocol<FlashChipProtocol>();
    if (!chip_) return Fail("No flash chip was found.");

    // No length comes with the pointer: the caller vouches for the header and the size that it states.
    const auto* bytes = static_cast<const uint8_t*>(capsule);
    const auto header = *ReadAt<efi::FirmwareCapsuleHeader>({bytes, sizeof(efi::FirmwareCapsuleHeader)});
    if (header.guid != efi::FirmwareCapsuleHeader::kGuid) return Fail("The file is not a firmware capsule.");
    const ByteSpan contents = Clip(ByteSpan{bytes, header.totalSize}, header.imageOffset);

    const Result<ImageLabel> label = CheckFlashImage(contents);
    if (!label) return Fail("The image is damaged.");
    if (std::string_view{label->model} != RunningModel()) return Fail("The image is for another board.");
    if (label->imageSize > chip_->size) return Fail("The image does not fit the flash chip.");

    label_ = *label;
    image_ = contents.first(label_.imageSize);
    remainingBytes_ = label_.imageSize;
    return kDone;
  }

  Outcome Flash(const void* capsule, efi::FlashProtocol::Callback progress) {
    if (Check(capsule) != kDone) return kFailed;
    const size_t blocks = AlignUp(image_.size(), kBlockSize) / kBlockSize;
    const size_t blocksPerStep = blocks / kProgressSteps + 1;
    for (size_t block = 0; block < blocks; ++block) {
      const ByteSpan data = Clip(image_, block * kBlockSize, kBlockSize);
      if (WriteBlock(block, data) != kDone) return kFailed;
      remainingBytes_ -= static_cast<uint32_t>(data.size());
      if (progress && (block % blocksPerStep == 0 || remainingBytes_ == 0)) progress();
    }
    return kDone;
  }

 private:
  Outcome Fail(const char* reason) {
    info_.errorText = reason;
    return kFailed;
  }

  // This code came with the image, so only the chip knows what board it is on. A blank chip takes any image of ours.
  std::string RunningModel() const {
    const Result<ImageLabel> running = CheckFlashImage({chip_->contents, chip_->size});
    return running ? running->model : settings::kModel;
  }

  Outcome WriteBlock(size_t block, ByteSpan data) {
    std::array<uint8_t, kBlockSize> wanted;
    std::fill(std::ranges::copy(data, wanted.begin()).out, wanted.end(), kErased);
    const ByteSpan stored{chip_->contents + block * kBlockSize, kBlockSize};
    if (SameBytes(stored, wanted)) return kDone;
    if (IsError(chip_->WriteBlock(chip_, block, wanted.data()))) return Fail("The flash chip refused a write.");
    return SameBytes(stored, wanted) ? kDone : Fail("The flash chip did not keep what was written.");
  }

  FlashChipProtocol* chip_ = nullptr;
  ByteSpan image_;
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
