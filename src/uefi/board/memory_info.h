// The memory modules, by slot.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct MemoryModuleRecord {
  char16_t text[52];
  uint64_t megabytes;
  uint64_t mhz;
};
static_assert(offsetof(MemoryModuleRecord, megabytes) == 104 && sizeof(MemoryModuleRecord) == 120);

struct MemoryInfoProtocol {
  static constexpr Guid kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  Status(EFIAPI* GetModule)(uint8_t slot, MemoryModuleRecord* module);
};

}  // namespace zorv::efi
