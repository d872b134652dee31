// Block I/O: a disk or a partition as numbered blocks.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct BlockIoMedia {
  uint32_t mediaId;
  bool removableMedia;
  bool mediaPresent;
  bool logicalPartition;
  bool readOnly;
  bool writeCaching;
  uint32_t blockSize;
  uint32_t ioAlign;
  uint64_t lastBlock;
};
static_assert(sizeof(BlockIoMedia) == 32);

struct BlockIoProtocol {
  static constexpr Guid kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t revision;
  BlockIoMedia* media;
  Status(EFIAPI* Reset)(BlockIoProtocol* self, bool extendedVerification);
  Status(EFIAPI* ReadBlocks)(BlockIoProtocol* self, uint32_t mediaId, uint64_t lba, size_t size, void* buffer);
  Status(EFIAPI* WriteBlocks)(BlockIoProtocol* self, uint32_t mediaId, uint64_t lba, size_t size, const void* buffer);
  Status(EFIAPI* FlushBlocks)(BlockIoProtocol* self);
};
static_assert(sizeof(BlockIoProtocol) == 48);

}  // namespace zorv::efi
