// The DXE services table, found among the configuration tables. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct DxeServices {
  static constexpr Guid kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  TableHeader header;
  void* memorySpaceServices[7];
  void* ioSpaceServices[6];
  // Starts every driver whose dependencies are met.
  Status(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  Status(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
};
static_assert(offsetof(DxeServices, ProcessFirmwareVolume) == 152);

}  // namespace zorv::efi
