// Where the chipset is attached to the processor.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct ChipsetRecord {
  static constexpr uint8_t kNoRootPort = 0xFF;

  uint8_t reserved[29];
  uint8_t rootPort;  // Counts the processor's PCI Express root ports.
};

struct ChipsetInfoProtocol {
  static constexpr Guid kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  uint64_t reserved[3];
  const ChipsetRecord* record;
};
static_assert(offsetof(ChipsetInfoProtocol, record) == 24);

}  // namespace zorv::efi
