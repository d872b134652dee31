// A record of the board's TPM driver: the defaults of its settings, and what it has found out about the chip.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct TpmInfoProtocol {
  static constexpr Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t settings[24];
  // A bit for each hash algorithm whose PCR bank is on by default.
  uint32_t pcrBanks;
};
static_assert(sizeof(TpmInfoProtocol) == 28);

}  // namespace zorv::efi
