#include "benchmarks/report.h"
#include "tests/support/gui/setup_test.h"

namespace zorv::test {
namespace {

using QxModeBench = SetupTest;

TEST_F(QxModeBench, AnimationFrame) {
  EnterSetupAsStored();
  Settle(3s);
  // The corners are the slowest to move, so in one of their periods everything on the page has moved at least once.
  ReportRatio("One animation frame of QxMode", Time([this] { Settle(62ms); }), "one blend", OneBlend(), 3);
}

}  // namespace
}  // namespace zorv::test
