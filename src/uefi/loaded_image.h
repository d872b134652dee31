// The Loaded Image protocol: where an image came from and what it was given.
#pragma once

#include "uefi/system_table.h"

namespace zorv::efi {

struct LoadedImageProtocol {
  static constexpr Guid kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  uint32_t revision;
  Handle parent;
  SystemTable* systemTable;
  Handle device;
  const DevicePathProtocol* filePath;
  void* reserved;
  uint32_t loadOptionsSize;
  void* loadOptions;
  void* imageBase;
  uint64_t imageSize;
  MemoryType codeType;
  MemoryType dataType;
  Status(EFIAPI* Unload)(Handle image);
};
static_assert(sizeof(LoadedImageProtocol) == 96);

}  // namespace zorv::efi
