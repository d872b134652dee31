#include "board/emulator/loader/flash_device.h"

#include "base/bytes.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "uefi/boot_services.h"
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

// The installed chip and what guards its writes, kept for the life of the driver.
struct EmulatedChip {
  FlashChipProtocol chip;
  BootWriteGuard guard;
  Event readyToBoot;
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

// A caller's `self` is not trusted to describe the chip.
Status EFIAPI WriteBlock(FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = FlashChipProtocol::kBlockSize;
  if (block >= kEmulatedChipSize / kBlockSize) return Status::kInvalidParameter;
  EmulatedChip& emulated = Singleton<EmulatedChip>();
  TRY(emulated.guard.Check(emulated.chip, block, {data, kBlockSize}));
  CopyBytes({const_cast<uint8_t*>(emulated.chip.contents) + block * kBlockSize, kBlockSize}, {data, kBlockSize});
  emulated.guard.Written(emulated.chip, block);
  return Status::kSuccess;
}

efi::Boolean EFIAPI TakesOlderImages(const FlashChipProtocol*) { return !Singleton<EmulatedChip>().guard.closed(); }

}  // namespace

Result<FlashChipProtocol*> InstallFlashChip() {
  EmulatedChip& emulated = Singleton<EmulatedChip>();
  emulated.readyToBoot = TRY(Event::InGroup(efi::kReadyToBootGroup, [] {
    EmulatedChip& closing = Singleton<EmulatedChip>();
    closing.guard.Close(closing.chip);
  }));
  emulated.chip = {TRY(MapChip()), kEmulatedChipSize, WriteBlock, TakesOlderImages};
  TRY(InstallProtocol(emulated.chip));
  return &emulated.chip;
}

void NoteStartingCopy(const BootableCopy& running) { Singleton<EmulatedChip>().guard.Started(running); }

}  // namespace zorv::board
