// Builds firmware images and update files, sound or not, and readies the simulated board to flash them.
#pragma once

#include <string>

#include "settings/product.h"
#include "tests/support/core/matchers.h"
#include "uefi/firmware_volume.h"

namespace zorv::test {

inline constexpr Guid kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// Stands for the machine code of the board's flash driver.
Bytes FlashDriverCode();

Bytes Section(efi::SectionType type, const Bytes& body);
Bytes LzmaSection(const Bytes& sections);
// Puts each section on its four-byte boundary.
Bytes JoinSections(const std::vector<Bytes>& sections);
Bytes FirmwareFile(const Guid& name, efi::FvFileType type, const Bytes& sections);
Bytes FirmwareVolume(const std::vector<Bytes>& files);

// A volume with the flash driver in an LZMA section of a nested volume.
Bytes VolumeWithFlashDriver();

enum class Signer { kBuildKey, kStranger, kNobody };

struct ImageDescription {
  std::string model = settings::kModel;
  std::string version = "4802";
  std::string date = "05/17/2019";
  Bytes volumes = VolumeWithFlashDriver();
  // Bytes after the volumes, so that writing takes a while.
  size_t filling = 300'000;
  // Of the image itself, which the loader checks at every start.
  Signer signer = Signer::kBuildKey;
};
Bytes FlashImage(const ImageDescription& description = {});
// Signs every byte of `image` but the signature's own; kNobody leaves it as it is.
void SignFlashImage(MutableByteSpan image, Signer signer);

// Made by the build's own capsule tool.
Bytes UpdateFile(const Bytes& image = FlashImage(), Signer signer = Signer::kBuildKey);

// Gives the machine a flash chip (sim::FlashChip) and Decompress, and lets LoadImage start FlashDriverCode.
void EnableFlashing();

}  // namespace zorv::test
