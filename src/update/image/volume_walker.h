// Finds a file and its sections in the firmware volumes of an image, through nested and compressed ones. No size in the
// image is trusted: whatever does not fit its container is skipped.
#pragma once

#include <vector>

#include "base/memory.h"
#include "uefi/firmware_volume.h"

namespace zorv::update {

// What is found may lie in decoded data that the walker owns, so it lasts only as long as the walker and the image.
class VolumeWalker {
 public:
  struct File {
    Guid name;
    efi::FvFileType type;
    ByteSpan sections;
  };

  // Volumes start on 4 KiB boundaries of `data`.
  Result<File> SearchFirmwareVolume(ByteSpan data, const Guid& name);

  // The contents of the first section of that type: in the named file of an image, or in a list of sections.
  Result<ByteSpan> FindSectionInFile(ByteSpan image, const Guid& name, efi::SectionType type);
  Result<ByteSpan> FindSectionInFile(ByteSpan sections, efi::SectionType type);

 private:
  // Both bound what a hostile image can cost: the stack, and memory and time.
  static constexpr int kDeepestNesting = 16;
  static constexpr size_t kMostDecodedBytes = 128 << 20;

  Result<File> SearchFiles(ByteSpan volume, const Guid& name);
  Result<ByteSpan> ExtractCompressedSection(ByteSpan body, efi::SectionType type);
  ByteSpan Keep(Buffer decoded);

  std::vector<Buffer> decoded_;
  size_t decodingBudget_ = kMostDecodedBytes;
  int depth_ = 0;
};

}  // namespace zorv::update
