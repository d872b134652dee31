// Bytes that the board's early start-up code has left for later modules, by index.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct BoardRegisterProtocol {
  static constexpr Guid kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  static constexpr uint16_t kProcessorKind = 0x83B0;
  static constexpr uint8_t kProcessorKindMask = 0x0F;

  void* reserved;
  Status(EFIAPI* Read)(BoardRegisterProtocol* self, uint16_t index, uint8_t* value);
};
static_assert(sizeof(BoardRegisterProtocol) == 16);

}  // namespace zorv::efi
