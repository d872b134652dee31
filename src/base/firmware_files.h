// Reads the files of the firmware volumes.
#pragma once

#include "base/memory.h"
#include "uefi/firmware_volume.h"

namespace zorv {

// The first section of a type in one volume's file.
Result<Buffer> ReadFirmwareSection(efi::FirmwareVolume2Protocol& volume, const Guid& file, efi::SectionType type);

// The file's raw section, from the first volume that has it; kNotFound when none has.
Result<Buffer> ReadFirmwareVolumeFile(const Guid& file);

}  // namespace zorv
