// The Random Number Generator protocol, asked for the platform's default algorithm only.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct RngProtocol {
  static constexpr Guid kGuid = "3152BCA5-EADE-433D-862E-C01CDC291F44"_guid;

  Status(EFIAPI* GetInfo)(RngProtocol* self, size_t* algorithmListSize, Guid* algorithmList);
  // A null algorithm is the platform's default.
  Status(EFIAPI* GetRng)(RngProtocol* self, const Guid* algorithm, size_t valueLength, uint8_t* value);
};

}  // namespace zorv::efi
