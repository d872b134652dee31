#include "gfx/raster/rows.h"

#include <emmintrin.h>

namespace zorv::gfx {
namespace {

// Four pixels. Arithmetic widens them into two vectors of 16-bit channels: blue and red, and green and alpha.
using Quad = __m128i;
constexpr int kQuad = 4;
constexpr uint32_t kFullCoverage = 0xFFFFFFFF;

Quad Load(const Pixel* pixels) { return _mm_loadu_si128(reinterpret_cast<const Quad*>(pixels)); }
void Store(Pixel* pixels, Quad quad) { _mm_storeu_si128(reinterpret_cast<Quad*>(pixels), quad); }
Quad Repeat(Pixel pixel) { return _mm_set1_epi32(static_cast<int>(pixel)); }
Quad Factor(int value) { return _mm_set1_epi16(static_cast<short>(value)); }

Quad BlueRed(Quad quad) { return _mm_and_si128(quad, Factor(0xFF)); }
Quad GreenAlpha(Quad quad) { return _mm_srli_epi16(quad, 8); }
Quad Narrow(Quad blueRed, Quad greenAlpha) { return _mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)); }

// Copies the low half of each 32-bit lane into its high half.
Quad FactorPerPixel(Quad values) { return _mm_or_si128(values, _mm_slli_epi32(values, 16)); }

uint32_t LoadCoverage(const uint8_t* coverage) {
  uint32_t four;
  __builtin_memcpy(&four, coverage, sizeof(four));
  return four;
}

Quad CoverageFactors(uint32_t four) {
  const Quad words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
  return _mm_unpacklo_epi16(words, words);
}

Quad MultiplyChannels(Quad channels, Quad factors) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(channels, factors), Factor(128)), Factor(257));
}

Quad Fade(Quad quad, Quad factors) {
  return Narrow(MultiplyChannels(BlueRed(quad), factors), MultiplyChannels(GreenAlpha(quad), factors));
}

Quad Transparency(Quad quad) { return _mm_xor_si128(FactorPerPixel(_mm_srli_epi32(quad, 24)), Factor(kOpaque)); }

Quad Over(Quad source, Quad destination) { return _mm_adds_epu8(source, Fade(destination, Transparency(source))); }

Quad Mix(Quad first, Quad second, Quad weights) {
  const Quad rest = _mm_sub_epi16(Factor(kWeightOne), weights);
  const auto mix = [&](Quad a, Quad b) {
    const Quad sum = _mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, weights));
    return _mm_srli_epi16(_mm_add_epi16(sum, Factor(kWeightOne / 2)), 8);
  };
  return Narrow(mix(BlueRed(first), BlueRed(second)), mix(GreenAlpha(first), GreenAlpha(second)));
}

bool AllOpaque(Quad quad) {
  constexpr int kAlphaBytes = 0x8888;
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(quad, _mm_set1_epi8(-1))) & kAlphaBytes) == kAlphaBytes;
}

bool AllClear(Quad quad) { return _mm_movemask_epi8(_mm_cmpeq_epi8(quad, _mm_setzero_si128())) == 0xFFFF; }

void ForEachPixel(int count, auto four, auto one) {
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) four(i);
  for (; i < count; ++i) one(i);
}

}  // namespace

void FillRow(Pixel* row, int count, Pixel pixel) {
  const Quad quad = Repeat(pixel);
  ForEachPixel(count, [&](int i) { Store(row + i, quad); }, [&](int i) { row[i] = pixel; });
}

void BlendColor(Pixel* row, int count, Pixel pixel) {
  if (Alpha(pixel) == kOpaque) return FillRow(row, count, pixel);
  const Quad quad = Repeat(pixel);
  ForEachPixel(
      count, [&](int i) { Store(row + i, Over(quad, Load(row + i))); }, [&](int i) { row[i] = Over(pixel, row[i]); });
}

void BlendColor(Pixel* row, int count, Pixel pixel, const uint8_t* coverage) {
  const Quad quad = Repeat(pixel);
  ForEachPixel(
      count,
      [&](int i) {
        const uint32_t four = LoadCoverage(coverage + i);
        if (four != 0) Store(row + i, Over(Fade(quad, CoverageFactors(four)), Load(row + i)));
      },
      [&](int i) { row[i] = Over(Fade(pixel, coverage[i]), row[i]); });
}

// Most of a view's surface is either empty or solid.
void BlendRow(Pixel* row, int count, const Pixel* source) {
  ForEachPixel(
      count,
      [&](int i) {
        const Quad quad = Load(source + i);
        if (!AllClear(quad)) Store(row + i, AllOpaque(quad) ? quad : Over(quad, Load(row + i)));
      },
      [&](int i) { row[i] = Over(source[i], row[i]); });
}

void BlendRow(Pixel* row, int count, const Pixel* source, uint8_t alpha) {
  const Quad factors = Factor(alpha);
  ForEachPixel(
      count, [&](int i) { Store(row + i, Over(Fade(Load(source + i), factors), Load(row + i))); },
      [&](int i) { row[i] = Over(Fade(source[i], alpha), row[i]); });
}

void BlendRow(Pixel* row, int count, const Pixel* source, const uint8_t* coverage) {
  ForEachPixel(
      count,
      [&](int i) {
        const uint32_t four = LoadCoverage(coverage + i);
        const Quad quad = Load(source + i);
        Store(row + i, Over(four == kFullCoverage ? quad : Fade(quad, CoverageFactors(four)), Load(row + i)));
      },
      [&](int i) { row[i] = Over(Fade(source[i], coverage[i]), row[i]); });
}

void MixRows(Pixel* row, int count, const Pixel* first, const Pixel* second, int weight) {
  const Quad weights = Factor(weight);
  ForEachPixel(
      count, [&](int i) { Store(row + i, Mix(Load(first + i), Load(second + i), weights)); },
      [&](int i) { row[i] = Mix(first[i], second[i], weight); });
}

void StretchRow(Pixel* row, int count, const Pixel* source, const Tap* taps) {
  ForEachPixel(
      count,
      [&](int i) {
        const Tap* t = taps + i;
        const auto gather = [&](int Tap::*index) {
          const auto at = [&](int n) { return static_cast<int>(source[t[n].*index]); };
          return _mm_setr_epi32(at(0), at(1), at(2), at(3));
        };
        const Quad weights = FactorPerPixel(_mm_setr_epi32(t[0].weight, t[1].weight, t[2].weight, t[3].weight));
        Store(row + i, Mix(gather(&Tap::first), gather(&Tap::second), weights));
      },
      [&](int i) { row[i] = Mix(source[taps[i].first], source[taps[i].second], taps[i].weight); });
}

}  // namespace zorv::gfx
