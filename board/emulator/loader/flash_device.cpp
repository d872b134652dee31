#include "board/emulator/loader/flash_device.h"

#include <array>

#include "base/bytes.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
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
  // What the guard judges and what is written. Every caller can change the installed protocol, which is a copy.
  FlashChipProtocol chip;
  FlashChipProtocol installed;
  BootWriteGuard guard;
  Event readyToBoot;
  // The block being written, out of the caller's reach while the guard judges it.
  std::array<uint8_t, FlashChipProtocol::kBlockSize> incoming;
  bool writing = false;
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

// A caller's `self` is not trusted to describe the chip. The caller's timers run while the guard judges a block, so
// the guard judges a copy of it, and a write from inside them is refused, as it would change the chip under the guard.
Status EFIAPI WriteBlock(FlashChipProtocol*, size_t block, const uint8_t* data) {
  constexpr size_t kBlockSize = FlashChipProtocol::kBlockSize;
  if (block >= kEmulatedChipSize / kBlockSize) return Status::kInvalidParameter;
  EmulatedChip& emulated = Singleton<EmulatedChip>();
  if (emulated.writing) return Status::kAccessDenied;
  const ScopedValue inWrite{emulated.writing, true};
  CopyBytes(emulated.incoming, {data, kBlockSize});
  TRY(emulated.guard.Check(emulated.chip, block, emulated.incoming));
  CopyBytes({const_cast<uint8_t*>(emulated.chip.contents) + block * kBlockSize, kBlockSize}, emulated.incoming);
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
  emulated.installed = emulated.chip;
  TRY(InstallProtocol(emulated.installed));
  return &emulated.chip;
}

void NoteStartingCopy(const BootableCopy& running) { Singleton<EmulatedChip>().guard.Started(running); }

}  // namespace zorv::board
