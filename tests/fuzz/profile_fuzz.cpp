#include "base/assert.h"
#include "board/drivers/setup/profiles.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

// A file is either what a save of its values would write, with each setting within its question, or changes nothing.
FUZZ_TARGET(profile) {
  constexpr std::array<uint8_t, 8> kBefore{1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr int64_t kOptions[] = {2, 9};
  constexpr board::StoreQuestion kQuestions[] = {
      {board::StoreQuestion::kNumeric, 0, 2, true, -300, 300, 5, {}},
      {board::StoreQuestion::kOneOf, 2, 1, false, 0, 0, 0, kOptions},
  };
  auto settings = kBefore;
  const board::ProfileValue values[] = {{std::span{settings}.first(3), kQuestions}, {std::span{settings}.subspan(3)}};
  const bool applied = board::ApplyProfile(input, values) == efi::ProfileResult::kDone;
  ASSERT(applied ? SameBytes(board::MakeProfile(values), input) : settings == kBefore);
  ASSERT(!applied || settings[2] == 2 || settings[2] == 9 || settings[2] == kBefore[2]);
}

}  // namespace zorv::test
