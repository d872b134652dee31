// Opens each kind of device that a device file name can stand for. Every function gives null on failure.
#pragma once

#include "gui/framework/files/device_file.h"
#include "uefi/firmware_volume.h"

namespace zorv::gui {

// A size of 0 reaches to the end.
struct ByteRange {
  uint64_t start = 0;
  uint64_t size = 0;
};

DeviceFile OpenFileSystemFile(Handle volume, std::string_view path, efi::FileMode mode);
DeviceFile OpenFirmwareFile(Handle volume, std::string_view name, efi::SectionType section);
DeviceFile OpenWholeFirmwareVolume(Handle volume);
DeviceFile OpenDiskRange(Handle disk, ByteRange range);
DeviceFile OpenMemoryRange(ByteRange range);
DeviceFile OpenLoadFileDevice(Handle device);

}  // namespace zorv::gui
