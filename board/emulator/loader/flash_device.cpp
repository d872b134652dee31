#include "board/emulator/loader/flash_device.h"

#include "base/bytes.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/flash/guarded_chip.h"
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

// The chip and what guards its writes, kept for the life of the driver.
struct EmulatedChip {
  GuardedChip guarded;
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

// A caller's `self` is not trusted to describe the chip (guarded_chip.h).
Status EFIAPI WriteBlock(FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = FlashChipProtocol::kBlockSize;
  if (block >= kEmulatedChipSize / kBlockSize) return Status::kInvalidParameter;
  GuardedChip& guarded = Singleton<EmulatedChip>().guarded;
  const auto store = [&guarded](size_t at, ByteSpan bytes) {
    CopyBytes({const_cast<uint8_t*>(guarded.chip().contents) + at * kBlockSize, kBlockSize}, bytes);
  };
  return guarded.Write(block, data, store);
}

efi::Boolean EFIAPI TakesOlderImages(const FlashChipProtocol*) {
  return !Singleton<EmulatedChip>().guarded.guard().closed();
}

}  // namespace

Result<FlashChipProtocol*> InstallFlashChip() {
  GuardedChip& guarded = Singleton<EmulatedChip>().guarded;
  TRY(guarded.Install({TRY(MapChip()), kEmulatedChipSize, WriteBlock, TakesOlderImages}));
  return const_cast<FlashChipProtocol*>(&guarded.chip());
}

void NoteStartingCopy(const BootableCopy& running) { Singleton<EmulatedChip>().guarded.guard().Started(running); }

}  // namespace zorv::board
