#include "base/firmware_files.h"

#include "base/protocols.h"

namespace zorv {

Result<Buffer> ReadFirmwareSection(efi::FirmwareVolume2Protocol& volume, const Guid& file, efi::SectionType type) {
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  TRY(volume.ReadSection(&volume, &file, type, 0, &data, &size, &authentication));
  return Buffer::Adopt(data, size);
}

Result<Buffer> ReadFirmwareVolumeFile(const Guid& file) {
  for (const Handle handle : LocateHandles<efi::FirmwareVolume2Protocol>()) {
    auto* volume = HandleProtocol<efi::FirmwareVolume2Protocol>(handle);
    if (!volume) continue;
    Result<Buffer> section = ReadFirmwareSection(*volume, file, efi::SectionType::kRaw);
    if (section || section.status() == Status::kBufferTooSmall) return section;
  }
  return Status::kNotFound;
}

}  // namespace zorv
