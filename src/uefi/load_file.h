// Load File: a device without a file system that can deliver one file, such as a network boot image.
#pragma once

#include "uefi/device_path.h"

namespace zorv::efi {

struct LoadFileProtocol {
  static constexpr Guid kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  // Without a buffer, or with too small a one, answers kBufferTooSmall and the size.
  Status(EFIAPI* LoadFile)(LoadFileProtocol* self, const DevicePathProtocol* path, Boolean bootPolicy, size_t* size,
                           void* buffer);
};

}  // namespace zorv::efi
