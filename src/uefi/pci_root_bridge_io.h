// PCI Root Bridge I/O: everything below one host bridge. Only configuration space is used here.
#pragma once

#include "uefi/pci_io.h"

namespace zorv::efi {

constexpr uint64_t PciAddress(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
  return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
}

struct PciRootBridgeIoProtocol {
  static constexpr Guid kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  Handle parentHandle;
  void* PollMem;
  void* PollIo;
  void* memAccess[2];
  void* ioAccess[2];
  Status(EFIAPI* PciRead)(PciRootBridgeIoProtocol* self, PciIoWidth width, uint64_t address, size_t count,
                          void* buffer);
  void* PciWrite;
  void* CopyMem;
  void* Map;
  void* Unmap;
  void* AllocateBuffer;
  void* FreeBuffer;
  void* Flush;
  void* GetAttributes;
  void* SetAttributes;
  void* Configuration;
  uint32_t segment;
};
static_assert(sizeof(PciRootBridgeIoProtocol) == 152);

}  // namespace zorv::efi
