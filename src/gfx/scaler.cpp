#include "gfx/scaler.h"

namespace zorv::gfx {
namespace {

constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

}  // namespace

void ScaleImageBilinear(const Bitmap& source, Bitmap& destination) {
  if (source.empty() || destination.empty()) return;
  const int stepX = source.width() * kOne / destination.width();
  const int stepY = source.height() * kOne / destination.height();
  for (int y = 0; y < destination.height(); ++y) {
    const int v = y * stepY;
    const Pixel* upper = source.row(v / kOne);
    const Pixel* lower = source.row(std::min(v / kOne + 1, source.height() - 1));
    Pixel* row = destination.row(y);
    for (int x = 0; x < destination.width(); ++x) {
      const int u = x * stepX;
      const int left = u / kOne;
      const int right = std::min(left + 1, source.width() - 1);
      const auto sample = [&](auto channel) {
        const int top = channel(upper[left]) * kOne + u % kOne * (channel(upper[right]) - channel(upper[left]));
        const int bottom = channel(lower[left]) * kOne + u % kOne * (channel(lower[right]) - channel(lower[left]));
        return static_cast<uint32_t>((top * kOne + (bottom - top) * (v % kOne)) >> 2 * kFractionBits);
      };
      row[x] = Argb(Alpha(row[x]), sample(Red), sample(Green), sample(Blue));
    }
  }
}

}  // namespace zorv::gfx
