#include "benchmarks/report.h"
#include "tests/support/survival/heap_meter.h"
#include "tests/support/survival/random_user_test.h"

namespace zorv::test {
namespace {

constexpr double kKiB = 1024, kMiB = 1024 * kKiB;

class MemoryBench : public RandomUserTest {};

TEST_F(MemoryBench, PeakUse) {
  const size_t atPowerOn = HeapInUse();
  size_t peak = 0;
  // Whatever is large comes from the pool, so the peak lies at one of its requests.
  pool.beforeAllocation = [&peak](size_t size) {
    peak = std::max(peak, HeapInUse() + size);
    return Status::kSuccess;
  };
  EnterSetup();
  VisitEveryPage();
  ReportFigure("Peak pool use, visiting every page", static_cast<double>(peak - atPowerOn) / kMiB, "MiB", 96);
}

// Only this build has frames like the firmware's: a sanitizer makes them several times as large.
TEST_F(MemoryBench, DeepestStack) {
  ReportFigure("Deepest stack in 20,000 random events", static_cast<double>(UseBoard(1, 20'000)) / kKiB, "KiB", 128);
}

}  // namespace
}  // namespace zorv::test
