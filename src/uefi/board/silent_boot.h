// The platform's own way of booting, to which a silent boot is handed over.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct SilentBootProtocol {
  static constexpr Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  Status(EFIAPI* Boot)();
};

}  // namespace zorv::efi
