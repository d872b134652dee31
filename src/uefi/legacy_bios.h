// The Legacy BIOS protocol of a compatibility support module, and the BIOS Boot Specification (BBS) table it keeps.
#pragma once

#include "uefi/device_path.h"
#include "uefi/types.h"

namespace zorv::efi {

enum class BbsDeviceType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kPcmcia = 4,
  kUsb = 5,
  kNetwork = 6,
  kBev = 0x80,
};

// Boot priorities with a meaning of their own; any lower value is a rank, 0 first.
inline constexpr uint16_t kBbsDoNotBoot = 0xFFFC;
inline constexpr uint16_t kBbsLowestPriority = 0xFFFD;
inline constexpr uint16_t kBbsUnprioritized = 0xFFFE;
inline constexpr uint16_t kBbsIgnoreEntry = 0xFFFF;

struct [[gnu::packed]] BbsEntry {
  uint16_t bootPriority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t pciClass;
  uint8_t pciSubclass;
  uint16_t manufacturerOffset;
  uint16_t manufacturerSegment;
  BbsDeviceType deviceType;
  uint16_t statusFlags;
  uint16_t bootHandlerOffset;
  uint16_t bootHandlerSegment;
  uint16_t descriptionOffset;
  uint16_t descriptionSegment;
  uint32_t initReserved;
  uint32_t additionalHandlers[4];
  uint8_t assignedDriveNumber;
  uint32_t additionalIrqHandlers[2];
  // The two vendor words: the low and the high half of the device's handle.
  uint32_t ibv1;
  uint32_t ibv2;
};
static_assert(sizeof(BbsEntry) == 69);

// One IDE channel, with the IDENTIFY data of its master and its slave.
struct [[gnu::packed]] HddInfo {
  uint16_t status;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint16_t commandBase;
  uint16_t controlBase;
  uint16_t busMasterBase;
  uint8_t irq;
  uint16_t identify[2][256];
};
static_assert(sizeof(HddInfo) == 1045);

struct LegacyBiosProtocol {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  Status(EFIAPI* LegacyBoot)(LegacyBiosProtocol* self, const DevicePathProtocol* bbsPath, uint32_t loadOptionsSize,
                             const void* loadOptions);
  void* UpdateKeyboardLedStatus;
  Status(EFIAPI* GetBbsInfo)(LegacyBiosProtocol* self, uint16_t* hddCount, HddInfo** hddInfo, uint16_t* bbsCount,
                             BbsEntry** bbsTable);
  void* ShadowAllLegacyOproms;
  void* PrepareToBootEfi;
  void* GetLegacyRegion;
  void* CopyLegacyRegion;
  void* BootUnconventionalDevice;
};
static_assert(sizeof(LegacyBiosProtocol) == 96);

}  // namespace zorv::efi
