#include "base/assert.h"
#include "board/drivers/fans/fans.h"
#include "board/drivers/setup/profiles.h"
#include "tests/fuzz/harness.h"
#include "uefi/board/fan_variables.h"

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

// A file whose fan curves would not be stored by W-Fan changes nothing; one that loads keeps every curve in its rules.
FUZZ_TARGET(profile_fans) {
  // Each fan on its detected type and Standard, with the factory's manual curve, which fits unmeasured fans.
  constexpr std::array<uint8_t, 16> kFan{1, 0, 0, 0, 1, 70, 100, 45, 45, 60, 80, 20, 20, 20, 60, 0};
  std::array<uint8_t, efi::StoredFanSettings::kStride + kFan.size()> settings{};
  std::ranges::copy(kFan, settings.begin());
  std::ranges::copy(kFan, settings.begin() + efi::StoredFanSettings::kStride);
  const auto before = settings;
  const board::ProfileValue values[] = {{settings, {}, board::KeepsFanCurveRules}};
  const bool applied = board::ApplyProfile(input, values) == efi::ProfileResult::kDone;
  ASSERT(applied ? SameBytes(board::MakeProfile(values), input) && board::KeepsFanCurveRules(settings)
                 : settings == before);
}

}  // namespace zorv::test
