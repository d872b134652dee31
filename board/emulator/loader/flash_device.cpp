#include "board/emulator/loader/flash_device.h"

#include "base/bytes.h"
#include "base/protocols.h"
#include "uefi/pci_io.h"

namespace zorv::board {
namespace {

constexpr uint32_t kSharedMemoryDevice = 0x1110'1AF4;

constexpr uint32_t kCommandRegister = 4;
constexpr uint16_t kDecodeMemory = 0x2;
constexpr uint64_t kBarFlags = 0xF;

struct ConfigurationSpace {
  uint32_t deviceAndVendor;
  uint16_t command;
  uint8_t other[18];
  uint64_t memoryBar;
};

Result<uint8_t*> MapChip() {
  for (const Handle handle : LocateHandles<efi::PciIoProtocol>()) {
    auto* pci = HandleProtocol<efi::PciIoProtocol>(handle);
    ConfigurationSpace space;
    TRY(pci->PciRead(pci, efi::PciIoWidth::kUint32, 0, sizeof space / sizeof(uint32_t), &space));
    if (space.deviceAndVendor != kSharedMemoryDevice) continue;
    space.command |= kDecodeMemory;
    TRY(pci->PciWrite(pci, efi::PciIoWidth::kUint16, kCommandRegister, 1, &space.command));
    return reinterpret_cast<uint8_t*>(space.memoryBar & ~kBarFlags);
  }
  return Status::kNotFound;
}

Status EFIAPI WriteBlock(FlashChipProtocol* self, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = FlashChipProtocol::kBlockSize;
  if (block >= self->size / kBlockSize) return Status::kInvalidParameter;
  CopyBytes({const_cast<uint8_t*>(self->contents) + block * kBlockSize, kBlockSize}, {data, kBlockSize});
  return Status::kSuccess;
}

}  // namespace

Result<FlashChipProtocol*> InstallFlashChip() {
  static FlashChipProtocol chip;
  chip = {TRY(MapChip()), kEmulatedChipSize, WriteBlock};
  TRY(InstallProtocol(chip));
  return &chip;
}

}  // namespace zorv::board
