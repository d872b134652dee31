#include "gfx/blur.h"

#include <emmintrin.h>

#include <vector>

namespace zorv::gfx {
namespace {

constexpr int kRadius = 10;
constexpr int kWindow = 2 * kRadius + 1;
// Multiplying by this and dropping 16 bits divides any sum of a window exactly.
constexpr uint16_t kReciprocal = (1 << 16) / kWindow + 1;

// The sums of blue, green, red and alpha, in 16 bits each.
using Sums = uint64_t;

Sums Widen(Pixel pixel) {
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(pixel));
  return static_cast<Sums>(_mm_cvtsi128_si64(_mm_unpacklo_epi8(bytes, _mm_setzero_si128())));
}

Pixel Average(Sums sums) {
  const __m128i words = _mm_mulhi_epu16(_mm_cvtsi64_si128(static_cast<int64_t>(sums)), _mm_set1_epi16(kReciprocal));
  return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

void BlurAcross(const Pixel* source, Pixel* destination, int width) {
  const auto at = [&](int x) { return Widen(source[std::clamp(x, 0, width - 1)]); };
  Sums sums = 0;
  for (int x = -kRadius; x <= kRadius; ++x) sums += at(x);
  for (int x = 0; x < width; ++x) {
    destination[x] = Average(sums);
    sums = sums + at(x + kRadius + 1) - at(x - kRadius);
  }
}

// All columns advance together, so that memory is read in order.
void BlurDown(const Bitmap& source, Bitmap& destination) {
  const auto row = [&](int y) { return source.row(std::clamp(y, 0, source.height() - 1)); };
  std::vector<Sums> sums(static_cast<size_t>(source.width()));
  for (int y = -kRadius; y <= kRadius; ++y) {
    for (size_t x = 0; x < sums.size(); ++x) sums[x] += Widen(row(y)[x]);
  }
  for (int y = 0; y < source.height(); ++y) {
    const Pixel* entering = row(y + kRadius + 1);
    const Pixel* leaving = row(y - kRadius);
    Pixel* out = destination.row(y);
    for (size_t x = 0; x < sums.size(); ++x) {
      out[x] = Average(sums[x]) | kBlack;
      sums[x] = sums[x] + Widen(entering[x]) - Widen(leaving[x]);
    }
  }
}

}  // namespace

void BoxBlur(Bitmap& bitmap) {
  auto across = Bitmap::Create(bitmap.width(), bitmap.height());
  if (!across) return;
  for (int y = 0; y < bitmap.height(); ++y) BlurAcross(bitmap.row(y), across->row(y), bitmap.width());
  BlurDown(*across, bitmap);
}

}  // namespace zorv::gfx
