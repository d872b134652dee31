// Disk I/O: a disk or a partition as bytes.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct DiskIoProtocol {
  static constexpr Guid kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

  uint64_t revision;
  Status(EFIAPI* ReadDisk)(DiskIoProtocol* self, uint32_t mediaId, uint64_t offset, size_t size, void* buffer);
  Status(EFIAPI* WriteDisk)(DiskIoProtocol* self, uint32_t mediaId, uint64_t offset, size_t size, const void* buffer);
};
static_assert(sizeof(DiskIoProtocol) == 24);

}  // namespace zorv::efi
