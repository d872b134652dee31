// EDID Active: the description of the display that a video output drives.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct EdidActiveProtocol {
  static constexpr Guid kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  uint32_t size;
  const uint8_t* edid;
};
static_assert(sizeof(EdidActiveProtocol) == 16);

}  // namespace zorv::efi
