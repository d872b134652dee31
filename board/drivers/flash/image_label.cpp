#include "board/drivers/flash/image_label.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/firmware.h"
#include "base/sha256.h"

namespace zorv::board {
namespace {

constexpr std::string_view kMagic = "ZORV ROM";

bool IsTerminated(std::span<const char> text) { return text.back() == '\0'; }

bool IsSigned(ByteSpan image, ByteSpan modulus) {
  constexpr size_t kSignatureEnd = kImageSignatureOffset + kImageSignatureSize;
  const efi::Sha256Digest digest = Sha256({image.first(kImageSignatureOffset), image.subspan(kSignatureEnd)});
  return IsSignatureOf(digest, image.subspan(kImageSignatureOffset, kImageSignatureSize), modulus);
}

}  // namespace

uint64_t VersionNumber(const ImageLabel& label) {
  constexpr uint64_t kLargest = UINT64_MAX / 10 - 9;
  uint64_t number = 0;
  for (const std::span<const char> part : {std::span{label.versionMajor}, std::span{label.versionMinor}}) {
    for (const char digit : std::span{part.begin(), std::ranges::find(part, '\0')}) {
      if (digit < '0' || digit > '9' || number > kLargest) return 0;
      number = number * 10 + static_cast<uint64_t>(digit - '0');
    }
  }
  return number;
}

Result<ImageLabel> CheckFlashImage(ByteSpan bytes, ByteSpan modulus) {
  const ImageLabel label = TRY(ReadAt<ImageLabel>(bytes));
  if (!SameBytes(BytesOf(label.magic), ElementBytes(kMagic))) return Status::kUnsupported;
  if (!IsTerminated(label.model) || !IsTerminated(label.versionMajor) || !IsTerminated(label.versionMinor) ||
      !IsTerminated(label.date)) {
    return Status::kVolumeCorrupted;
  }
  if (label.imageSize <= ImageLabel::kVolumesOffset || label.imageSize > bytes.size()) return Status::kBadBufferSize;

  const ByteSpan volumes = bytes.first(label.imageSize).subspan(ImageLabel::kVolumesOffset);
  uint32_t crc32 = 0;
  TRY(Boot().CalculateCrc32(volumes.data(), volumes.size(), &crc32));
  if (crc32 != label.volumesCrc32) return Status::kCrcError;
  if (!modulus.empty() && !IsSigned(bytes.first(label.imageSize), modulus)) return Status::kSecurityViolation;
  return label;
}

}  // namespace zorv::board
