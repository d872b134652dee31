#include "base/assert.h"
#include "board/drivers/setup/profiles.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

// A file is either what a save of its values would write, or changes nothing.
FUZZ_TARGET(profile) {
  constexpr std::array<uint8_t, 8> kBefore{1, 2, 3, 4, 5, 6, 7, 8};
  auto settings = kBefore;
  const MutableByteSpan values[] = {std::span{settings}.first(3), std::span{settings}.subspan(3)};
  const bool applied = board::ApplyProfile(input, values) == efi::ProfileResult::kDone;
  ASSERT(applied ? SameBytes(board::MakeProfile(values), input) : settings == kBefore);
}

}  // namespace zorv::test
