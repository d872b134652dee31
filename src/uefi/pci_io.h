// PCI I/O: one PCI function. Only its configuration space is used here.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class PciIoWidth : uint32_t { kUint8, kUint16, kUint32, kUint64 };

struct PciIoProtocol {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  void* PollMem;
  void* PollIo;
  void* memAccess[2];
  void* ioAccess[2];
  Status(EFIAPI* PciRead)(PciIoProtocol* self, PciIoWidth width, uint32_t offset, size_t count, void* buffer);
  Status(EFIAPI* PciWrite)(PciIoProtocol* self, PciIoWidth width, uint32_t offset, size_t count, const void* buffer);
  void* CopyMem;
  void* Map;
  void* Unmap;
  void* AllocateBuffer;
  void* FreeBuffer;
  void* Flush;
  Status(EFIAPI* GetLocation)(PciIoProtocol* self, size_t* segment, size_t* bus, size_t* device, size_t* function);
  void* Attributes;
  void* GetBarAttributes;
  void* SetBarAttributes;
  uint64_t romSize;
  void* romImage;
};
static_assert(sizeof(PciIoProtocol) == 160);

}  // namespace zorv::efi
