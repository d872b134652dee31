#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "benchmarks/report.h"

namespace zorv::test {
namespace {

// The size of what a shell command prints, run among the firmware's products.
double MebibytesOf(const std::string& command) {
  const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../firmware";
  FILE* output = popen(("cd '" + folder + "' && " + command).c_str(), "r");
  size_t size = 0;
  while (std::fgetc(output) != EOF) ++size;
  EXPECT_EQ(pclose(output), 0) << command;
  return static_cast<double>(size) / (1 << 20);
}

TEST(SizeBench, TheProductsFitTheFlashChip) {
  ReportFigure("Setup.efi", MebibytesOf("cat Setup.efi"), "MiB", 2);
  ReportFigure("Setup.efi, fonts, artwork and the board's drivers, after xz", MebibytesOf("xz --stdout board.fv"),
               "MiB", 2.5);
}

}  // namespace
}  // namespace zorv::test
