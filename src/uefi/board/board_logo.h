// A picture that the board wants shown before the POST wait.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct BoardLogoProtocol {
  static constexpr Guid kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  Status(EFIAPI* Release)(BoardLogoProtocol* self);
  // The image is a BMP file, whose header gives its size. It stays the board's, valid until Release.
  Status(EFIAPI* GetLogo)(BoardLogoProtocol* self, size_t* x, size_t* y, const uint8_t** image);
};

}  // namespace zorv::efi
