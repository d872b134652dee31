// Measures how far two pictures are apart.
#pragma once

#include <cstdlib>

#include "gfx/bitmap.h"

namespace zorv::test {

// In steps of one channel of one pixel.
struct Difference {
  int largest = 0;
  double mean = 0;
};

inline Difference Compare(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  if (a.bounds() != b.bounds()) return {255, 255};
  const ByteSpan first = ElementBytes(a.pixels());
  const ByteSpan second = ElementBytes(b.pixels());
  Difference difference;
  for (size_t i = 0; i < first.size(); ++i) {
    const int distance = std::abs(first[i] - second[i]);
    difference.largest = std::max(difference.largest, distance);
    difference.mean += static_cast<double>(distance) / first.size();
  }
  return difference;
}

inline gfx::Bitmap Plain(int width, int height, gfx::Color color = gfx::kTransparent) {
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(width, height);
  bitmap.Erase(color);
  return bitmap;
}

}  // namespace zorv::test
