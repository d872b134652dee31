#include "engine/state.h"
#include "tests/support/post/load_options.h"
#include "tests/support/survival/heap_meter.h"
#include "tests/support/survival/random_user_test.h"

namespace zorv::test {
namespace {

class MemoryTest : public RandomUserTest {
 protected:
  // Returns the memory in use once setup has opened again.
  size_t RunThroughSetup() {
    VisitEveryPage();
    mouse.Click(u"Exit");
    Settle();
    Open(u"Discard Changes & Exit");
    Press(Key::kEnter);
    WaitForSetup();

    display.TakeDrawnAreas();
    variables.ForgetWrites();
    guests.front().driver()->calls.clear();
    guests.front().driver()->requests.clear();
    return HeapInUse();
  }
};

TEST_F(MemoryTest, LargeAllocationsMayFail) {
  checksPictures = false;
  ForEachSeed(/*sample=*/4, /*inLongRun=*/20, [this](uint32_t seed) {
    constexpr size_t kRarities[] = {1, 3, 10, 40};
    const size_t large = size_t{4096} << seed % 11;
    pool.beforeAllocation = [=, random = std::mt19937{seed}](size_t size) mutable {
      // What a failed entry does has a test of its own.
      if (!engine::State().protocolHandle) return Status::kSuccess;
      const bool fails = size >= large && random() % kRarities[seed % std::size(kRarities)] == 0;
      return fails ? Status::kOutOfResources : Status::kSuccess;
    };
    UseOneBoot(seed, 150);
  });
}

TEST_F(MemoryTest, RunAfterRunOfSetupTakesNoMoreMemory) {
  // When nothing boots, setup opens again.
  for (const char16_t* name : {u"Boot0001", u"Boot0003"}) variables.Remove({name, efi::kGlobalVariableGuid});
  PutOrder(u"BootOrder", {2});
  EnterSetup();
  RunThroughSetup();
  const size_t afterSecondRun = RunThroughSetup();
  const size_t openEvents = events.openEvents();
  // Each run adds a few handles and HII strings, and lines to the simulator's logs.
  constexpr size_t kGrowthPerRun = 3072;
  for (size_t run = 3; run <= (IsLongRun() ? 20 : 3); ++run) {
    EXPECT_LE(RunThroughSetup(), afterSecondRun + (run - 1) * kGrowthPerRun) << "run " << run;
  }
  EXPECT_EQ(events.openEvents(), openEvents);
}

}  // namespace
}  // namespace zorv::test
