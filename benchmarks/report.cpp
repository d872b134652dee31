/*
 * Times work with Google Benchmark and prints the results as table rows. Time registers the work,
 * runs it under a reporter that keeps the fastest round, and unregisters it. The report functions
 * turn such times or plain figures into a row that ends in yes or NO; a miss changes nothing else.
 */
#include "benchmarks/report.h"

#include <benchmark/benchmark.h>

#include "tests/gfx/cairo_reference.h"

namespace zorv::test {
namespace {

// Nine rounds of at least 0.02 s make a call of Time last about 0.2 s or more.
constexpr int kRounds = 9;
constexpr Seconds kRoundTime = 0.02;

class BestRound : public benchmark::BenchmarkReporter {
 public:
  Seconds time() const { return time_; }

  // Returning false here would keep the benchmarks from running.
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also yield aggregate runs such as the mean and median, which are skipped. The
      // processor time is a sum over the iterations, hence the division.
      if (run.run_type == Run::RT_Iteration) time_ = std::min(time_, run.cpu_accumulated_time / run.iterations);
    }
  }

 private:
  Seconds time_ = std::numeric_limits<Seconds>::infinity();
};

// To the error stream, which the test runner does not hold back.
void PrintRow(std::string_view what, const std::string& measured, const std::string& yardstick, double figure,
              std::string_view unit, double atMost) {
  // A string_view need not end in a null character, which %s relies on, so the views are copied
  // into strings.
  const std::string suffix{unit};
  std::fprintf(stderr, "| %s | %s | %s | %.2f %s | at most %g %s | %s |\n", std::string{what}.c_str(), measured.c_str(),
               yardstick.c_str(), figure, suffix.c_str(), atMost, suffix.c_str(), figure <= atMost ? "yes" : "NO");
}

std::string InMilliseconds(Seconds time) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f ms", time * 1000);
  return text;
}

}  // namespace

Seconds Time(const std::function<void()>& work) {
  const auto round = [&](benchmark::State& state) {
    while (state.KeepRunning()) work();
  };
  benchmark::RegisterBenchmark("work", round)->MinTime(kRoundTime)->Repetitions(kRounds);
  BestRound best;
  benchmark::RunSpecifiedBenchmarks(&best);
  // The registry is global. A leftover entry would run again in the next call, through a reference
  // to work that no longer exists.
  benchmark::ClearRegisteredBenchmarks();
  return best.time();
}

Seconds OneBlend() {
  gfx::Bitmap screen = Picture(1024, 768);
  gfx::Bitmap layer = TranslucentPicture(1024, 768);
  const Cairo cairo(screen);
  cairo.Use(layer);
  return Time([&] { cairo_paint(cairo); });
}

double ReportRatio(std::string_view what, Seconds measured, std::string_view yardstick, Seconds yardstickTime,
                   double atMost) {
  // 6 ms against a yardstick of 2 ms gives 3.00 x, which still meets a goal of 3.
  const double ratio = measured / yardstickTime;
  PrintRow(what, InMilliseconds(measured), std::string{yardstick} + ", " + InMilliseconds(yardstickTime), ratio, "x",
           atMost);
  return ratio;
}

void ReportFigure(std::string_view what, double figure, std::string_view unit, double atMost) {
  PrintRow(what, "", "", figure, unit, atMost);
}

}  // namespace zorv::test
