// The Hash protocol, with the one algorithm that is asked of it.
#pragma once

#include <array>

#include "uefi/types.h"

namespace zorv::efi {

inline constexpr Guid kSha256Algorithm = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

using Sha256Digest = std::array<uint8_t, 32>;

struct HashProtocol {
  static constexpr Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;

  Status(EFIAPI* GetHashSize)(HashProtocol* self, const Guid* algorithm, size_t* size);
  // `*digest` points to the caller's room for the result. `extend` goes on from the previous call.
  Status(EFIAPI* Hash)(HashProtocol* self, const Guid* algorithm, Boolean extend, const uint8_t* message, uint64_t size,
                       Sha256Digest** digest);
};

}  // namespace zorv::efi
