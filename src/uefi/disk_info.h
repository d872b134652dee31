// Disk Info: what a drive says about itself, and where it is attached.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct DiskInfoProtocol {
  static constexpr Guid kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  Guid interface;
  Status(EFIAPI* Inquiry)(DiskInfoProtocol* self, void* data, uint32_t* size);
  Status(EFIAPI* Identify)(DiskInfoProtocol* self, void* data, uint32_t* size);
  void* SenseData;
  // On a SATA controller the channel is the port.
  Status(EFIAPI* WhichIde)(DiskInfoProtocol* self, uint32_t* channel, uint32_t* device);
};
static_assert(sizeof(DiskInfoProtocol) == 48);

}  // namespace zorv::efi
