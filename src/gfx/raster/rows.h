// The inner loops of all drawing: operations on rows of pixels, four at a time with SSE2. Each gives exactly what
// the one-pixel functions at the top give.
#pragma once

#include "gfx/color.h"

namespace zorv::gfx {

// The weight of the second of two pixels runs from 0 to this.
inline constexpr int kWeightOne = 256;

constexpr Pixel Fade(Pixel pixel, uint8_t alpha) {
  return Argb(Multiply(Alpha(pixel), alpha), Multiply(Red(pixel), alpha), Multiply(Green(pixel), alpha),
              Multiply(Blue(pixel), alpha));
}

constexpr Pixel Over(Pixel source, Pixel destination) { return source + Fade(destination, kOpaque - Alpha(source)); }

constexpr Pixel Mix(Pixel first, Pixel second, int weight) {
  constexpr uint32_t kEveryOther = 0x00FF00FF;
  constexpr uint32_t kHalves = 0x00800080;
  const auto b = static_cast<uint32_t>(weight);
  const uint32_t a = kWeightOne - b;
  const uint32_t redBlue = (first & kEveryOther) * a + (second & kEveryOther) * b + kHalves;
  const uint32_t alphaGreen = (first >> 8 & kEveryOther) * a + (second >> 8 & kEveryOther) * b + kHalves;
  return (redBlue >> 8 & kEveryOther) | (alphaGreen & ~kEveryOther);
}

// A pixel of a stretched row is the mix of the source pixel at `index` and the next one.
struct Tap {
  int32_t index;
  int32_t weight;
};

void FillRow(Pixel* row, int count, Pixel pixel);

void BlendColor(Pixel* row, int count, Pixel pixel);
void BlendColor(Pixel* row, int count, Pixel pixel, const uint8_t* coverage);

void BlendRow(Pixel* row, int count, const Pixel* source);
void BlendRow(Pixel* row, int count, const Pixel* source, uint8_t alpha);
void BlendRow(Pixel* row, int count, const Pixel* source, const uint8_t* coverage);

void MixRows(Pixel* row, int count, const Pixel* first, const Pixel* second, int weight);
void StretchRow(Pixel* row, int count, const Pixel* source, const Tap* taps);

}  // namespace zorv::gfx
