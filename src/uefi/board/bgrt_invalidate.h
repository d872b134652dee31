// Called by any module that draws over the boot logo, so that the operating system does not take it to be on screen.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct BgrtInvalidateProtocol {
  static constexpr Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  Status(EFIAPI* InvalidateBootLogo)();
};

}  // namespace zorv::efi
