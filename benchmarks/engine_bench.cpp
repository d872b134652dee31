/*
 * Times the collecting of generated form sets of two sizes, to catch a cost that grows faster than
 * the number of questions. Each measurement publishes its own driver, collects, checks that the
 * questions arrived and removes the driver again.
 */
#include "base/format.h"
#include "benchmarks/report.h"
#include "engine/forms/form_sets.h"
#include "tests/support/engine_test.h"

namespace zorv::test {
namespace {

using namespace engine;

class EngineBench : public EngineTest {
 protected:
  // Fifty questions to a form, each in a condition of its own.
  Seconds TimeToCollect(size_t questions) {
    // 5,000 questions make 100 pages and 500 make 10. The pages share the same 50 bytes of
    // storage, so the store does not grow with them.
    const size_t lastForm = questions / 50;
    FormDriver& driver =
        Publish(Narrow(Format(uR"(
store Data buffer size=50
form 1000 "Top"
  checkbox Switch "Switch" Data[0]
  for page in 1..%d
    ref "Page" form={page}
for page in 1..%d
  form {page} "Page"
    for row in 0..49
      suppress if Switch == 1
        oneof "Question" Data[{row}] default=1
          choices "Off" "On" "Auto"
)",
                              lastForm, lastForm)));
    const Seconds time = Time([] { ASSERT_OK(CollectFormSets()); });
    EXPECT_GT(Database().AllControls().size(), questions);
    // Without this the next measurement would collect these forms too. It also makes the order in
    // which the two calls below are evaluated unimportant.
    driver.Remove();
    return time;
  }
};

TEST_F(EngineBench, CollectingGrowsWithTheNumberOfQuestions) {
  LoadDriver();
  // Ten times the questions may take at most 12 times as long.
  ReportRatio("Collecting 5,000 questions", TimeToCollect(5000), "collecting 500", TimeToCollect(500), 12);
}

}  // namespace
}  // namespace zorv::test
