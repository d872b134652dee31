// The entry of every test program. The driver's state lasts as long as its process, so each test gets its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sim/machine.h"

namespace {

// Takes over when more than one test is selected, and starts the program again for each.
class ProcessPerTest : public testing::EmptyTestEventListener {
  void OnTestIterationStart(const testing::UnitTest& program, int) override {
    if (program.test_to_run_count() <= 1) return;
    int failed = 0;
    for (int i = 0; i < program.total_test_suite_count(); ++i) {
      const testing::TestSuite& suite = *program.GetTestSuite(i);
      for (int j = 0; j < suite.total_test_count(); ++j) {
        const testing::TestInfo& test = *suite.GetTestInfo(j);
        if (test.should_run() && !Passes(std::string{suite.name()} + "." + test.name())) ++failed;
      }
    }
    std::printf("%d passed, %d failed\n", program.test_to_run_count() - failed, failed);
    std::exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  }

  static bool Passes(const std::string& name) {
    FILE* output = std::tmpfile();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      dup2(fileno(output), STDOUT_FILENO);
      execl("/proc/self/exe", "test", "--gtest_brief=1", ("--gtest_filter=" + name).c_str(), nullptr);
      _exit(EXIT_FAILURE);
    }
    int outcome = -1;
    waitpid(child, &outcome, 0);
    if (outcome != 0) {
      std::rewind(output);
      for (int c = 0; (c = std::fgetc(output)) != EOF;) std::putchar(c);
      std::printf("FAILED: %s\n", name.c_str());
    }
    std::fclose(output);
    return outcome == 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ProcessPerTest);
  zorv::sim::Machine::Get();
  return RUN_ALL_TESTS();
}
