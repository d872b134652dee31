#include "tests/support/survival/random_user_test.h"

namespace zorv::test {
namespace {

TEST_F(RandomUserTest, NothingCrashesHangsOrTrapsTheUser) {
  ForEachSeed(/*sample=*/1, /*inLongRun=*/1, [this](uint32_t seed) { UseBoard(seed, IsLongRun() ? 5000 : 1000); });
}

// The fuzzer covers the parser; this covers the pages, which have to show and edit whatever it let through.
TEST_F(RandomUserTest, DamagedFormsCanBeShownAndEdited) {
  ForEachSeed(/*sample=*/4, /*inLongRun=*/20, [this](uint32_t seed) {
    random.seed(seed);
    guests.front().Damage(random);
    if (seed % 2 == 0) {
      BootIntoGuestForms();
      PowerOn();
    } else {
      EnterSetup();
      OpenTab(u"Advanced");
      Press(Key::kEnd, Key::kEnter);
    }
    ActAtRandom(100);
  });
}

}  // namespace
}  // namespace zorv::test
