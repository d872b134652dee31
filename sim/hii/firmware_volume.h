// The board's firmware volume, through Firmware Volume 2. It appears on first use, empty.
#pragma once

#include <filesystem>
#include <vector>

#include "base/device_path.h"
#include "base/text.h"
#include "uefi/firmware_volume.h"

namespace zorv::sim {

class FirmwareVolume {
 public:
  struct Section {
    efi::SectionType type;
    std::vector<uint8_t> data;
    std::filesystem::path source;  // When given, `data` is read from it on first use.
  };
  struct File {
    Guid name;
    efi::FvFileType type;
    std::vector<Section> sections;
  };

  static constexpr Guid kSetupFileGuid = "1D7A4C93-68E2-4F05-B3A9-52C8E0F17B46"_guid;

  FirmwareVolume();

  // Adds what the build puts into the real volume, and makes the machine's image Setup.efi: it comes from its file
  // here, which holds the setup data, and carries the package list of its strings. Only the first call counts.
  void LoadSetupImage();

  // A data file, in place of any other of that name.
  void Put(const Guid& name, ByteSpan data, TextView userName = {});
  void Remove(const Guid& name);
  // Null when there is no such file.
  File* Find(const Guid& name);
  Handle handle() const { return handle_; }

  using Self = efi::FirmwareVolume2Protocol;
  Status ReadFile(Self*, const Guid* name, void** buffer, size_t* size, efi::FvFileType* type, uint32_t* attributes,
                  uint32_t* authentication);
  Status ReadSection(Self*, const Guid* name, efi::SectionType type, size_t instance, void** buffer, size_t* size,
                     uint32_t* authentication);
  Status GetNextFile(Self*, void* key, efi::FvFileType* type, Guid* name, uint32_t* attributes, size_t* size);

 private:
  efi::FirmwareVolume2Protocol protocol_;
  DevicePath path_;
  DevicePath setupFilePath_;
  Handle handle_;
  std::vector<File> files_;
  std::vector<uint8_t> packageList_;
};

// The contents of a section or of a file that the build made; a missing file is fatal.
std::vector<uint8_t>& Contents(FirmwareVolume::Section& section);
std::vector<uint8_t> ReadBuiltFile(const std::filesystem::path& path);

}  // namespace zorv::sim
