// The overclocking profiles that the memory modules carry, and which of them is chosen.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct MemoryProfileProtocol {
  static constexpr Guid kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr uint8_t kFirstProfile = 0x1, kSecondProfile = 0x2;
  static constexpr uint8_t kNoSelection = 0xFF;

  // The bits of the profiles that exist.
  uint8_t(EFIAPI* GetProfiles)();
  // An index counts the profiles that exist. The one after the last switches them off.
  Status(EFIAPI* Select)(uint8_t index);
  Status(EFIAPI* GetSelection)(uint8_t* index);
  // What the chosen profile sets, as of the last call of the two above.
  char16_t name[64];
};
static_assert(offsetof(MemoryProfileProtocol, name) == 24);

}  // namespace zorv::efi
