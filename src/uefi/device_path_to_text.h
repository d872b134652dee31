// The Device Path To Text protocol. Results are pool memory of the caller.
#pragma once

#include "uefi/device_path.h"
#include "uefi/types.h"

namespace zorv::efi {

struct DevicePathToTextProtocol {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  void* ConvertDeviceNodeToText;
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePathProtocol* path, Boolean displayOnly,
                                             Boolean allowShortcuts);
};
static_assert(sizeof(DevicePathToTextProtocol) == 16);

}  // namespace zorv::efi
