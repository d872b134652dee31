// One ATA controller of the board's storage driver, with its devices.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class AtaDeviceType : uint8_t { kAta, kAtapi };

struct AtaDevice {
  AtaDevice* next;
  Boolean present;
  AtaDeviceType type;
  // Word 128 of its IDENTIFY data: the bits of uefi/board/storage_security.h.
  uint16_t securityStatus;
};

struct AtaCommand {
  uint8_t feature;
  uint8_t sectorCount;
  uint8_t lba[3];
  uint8_t device;
  uint8_t command;
};

struct AtaBusProtocol {
  static constexpr Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  Status(EFIAPI* RunNonDataCommand)(AtaDevice* device, const AtaCommand* command);
  AtaDevice* firstDevice;
};

}  // namespace zorv::efi
