#include "board/drivers/flash/image_label.h"

#include "base/byte_reader.h"
#include "base/firmware.h"

namespace zorv::board {
namespace {

constexpr std::string_view kMagic = "ZORV ROM";

bool IsTerminated(std::span<const char> text) { return text.back() == '\0'; }

}  // namespace

Result<ImageLabel> CheckFlashImage(ByteSpan bytes) {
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
  return label;
}

}  // namespace zorv::board
