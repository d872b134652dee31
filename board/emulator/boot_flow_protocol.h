// How the loader starts the boot flow of the image that it has dispatched.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

struct BootFlowProtocol {
  static constexpr Guid kGuid = "7A2D95E1-0F64-4B38-8C57-E1B3469AD02F"_guid;

  Status(EFIAPI* Run)();
};

}  // namespace zorv::board
