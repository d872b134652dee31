#include "sim/core/random_numbers.h"

#include <random>

#include "base/protocols.h"
#include "uefi/rng.h"

namespace zorv::sim {
namespace {

using Protocol = efi::RngProtocol;

Status EFIAPI GetInfo(Protocol*, size_t* algorithmListSize, Guid*) {
  if (!algorithmListSize) return Status::kInvalidParameter;
  // Only the default, which has no name to give.
  *algorithmListSize = 0;
  return Status::kUnsupported;
}

Status EFIAPI GetRng(Protocol*, const Guid* algorithm, size_t valueLength, uint8_t* value) {
  if (algorithm) return Status::kUnsupported;
  if (!value || valueLength == 0) return Status::kInvalidParameter;
  std::random_device source;
  for (size_t i = 0; i < valueLength; ++i) value[i] = static_cast<uint8_t>(source());
  return Status::kSuccess;
}

}  // namespace

void InstallRandomNumbers() {
  static Protocol protocol{GetInfo, GetRng};
  IgnoreError(InstallProtocol(protocol));
}

}  // namespace zorv::sim
