/*
 * Times downloading and unpacking a zipped image at two sizes, to show that the cost grows about
 * in line with the file. It then compares the pool's peak with what the archive and the image need
 * by themselves. The larger download has to come last, because the memory figure reads the size of
 * the archive still on the server.
 */
#include <random>

#include "benchmarks/report.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/net/update_server.h"
#include "update/internet/server_link.h"

namespace zorv::test {
namespace {

constexpr size_t kMebibyte = 1 << 20;

using DownloadBench = MachineTest;

TEST_F(DownloadBench, GrowsInStepWithTheFile) {
  sim::Adapter& adapter = sim::The<sim::Network>().AddAdapter();
  UpdateServer server{adapter};
  update::ServerLink link;
  ASSERT_OK(link.ConnectByDhcp());

  const auto timeDownload = [&](size_t size) {
    Bytes image(size);
    // Six random bits to a byte leave zip little to gain: 16 MiB cannot shrink much below 12 MiB.
    // The engine has its default seed, so the bytes repeat from run to run.
    std::generate(image.begin(), image.end(), std::independent_bits_engine<std::mt19937, 6, uint16_t>{});
    server.files["/release.zip"] = Zip("release.bin", image);
    return Time([&] {
      // Rewinds the simulated connection before each repetition, so that no round starts with
      // leftovers of the last.
      adapter.connections.back().unread.clear();
      adapter.connections.back().readPosition = 0;
      EXPECT_EQ(link.Download("/release.zip").valueOr({}).size(), size);
    });
  };
  const Seconds small = timeDownload(4 * kMebibyte);
  ReportRatio("Download and unpack 16 MiB", timeDownload(16 * kMebibyte), "4 MiB", small, 5);

  const size_t needed = server.files["/release.zip"].size() + 16 * kMebibyte;
  ReportFigure("Download: memory beyond archive and image", (static_cast<double>(pool.peakBytes()) - needed) / 1024,
               "KiB", 64);
}

}  // namespace
}  // namespace zorv::test
