/*
 * Implements the row operations with SSE2, in groups of four pixels and a one-pixel version for
 * the rest. Pixels are premultiplied, so blending is the source plus the destination faded by what
 * the source lets through. The vector helpers split pixels into 16-bit channels, calculate, and
 * pack them again, with the same rounding as the one-pixel functions; a change to one side must be
 * made to the other, or the last pixels of a row will differ from their neighbours.
 */
#include "gfx/raster/rows.h"

#include <emmintrin.h>

#include <algorithm>

namespace zorv::gfx {
namespace {

// Four pixels. Arithmetic widens them into two vectors of 16-bit channels: blue and red, and green and alpha.
using Quad = __m128i;
constexpr int kQuad = 4;
constexpr int kLine = 16;  // the pixels of one cache line
constexpr uint32_t kFullCoverage = 0xFFFFFFFF;

Quad Load(const void* from) { return _mm_loadu_si128(static_cast<const Quad*>(from)); }
void Store(Pixel* pixels, Quad quad) { _mm_storeu_si128(reinterpret_cast<Quad*>(pixels), quad); }
Quad Repeat(Pixel pixel) { return _mm_set1_epi32(static_cast<int>(pixel)); }
Quad Factor(int value) { return _mm_set1_epi16(static_cast<short>(value)); }

// Blue is the lowest byte of a pixel and red the third, so the mask leaves each alone in a 16-bit
// lane.
Quad BlueRed(Quad quad) { return _mm_and_si128(quad, Factor(0xFF)); }
Quad GreenAlpha(Quad quad) { return _mm_srli_epi16(quad, 8); }
// Lanes must not exceed 255, or blue and red would spill into green and alpha.
Quad Narrow(Quad blueRed, Quad greenAlpha) { return _mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)); }

template <int kLanes>
Quad Pick(Quad a, Quad b) {
  return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), kLanes));
}
// From a0 a1 a2 a3 and b0 b1 b2 b3 this takes a0 a2 b0 b2; OddLanes takes the others.
Quad EvenLanes(Quad a, Quad b) { return Pick<_MM_SHUFFLE(2, 0, 2, 0)>(a, b); }
Quad OddLanes(Quad a, Quad b) { return Pick<_MM_SHUFFLE(3, 1, 3, 1)>(a, b); }

// Copies the low half of each 32-bit lane into its high half.
Quad FactorPerPixel(Quad values) { return _mm_or_si128(values, _mm_slli_epi32(values, 16)); }

uint32_t LoadCoverage(const uint8_t* coverage) {
  uint32_t four;
  // Coverage may start at any address, and reading it through a uint32_t pointer would break the
  // alignment and aliasing rules.
  __builtin_memcpy(&four, coverage, sizeof(four));
  return four;
}

Quad CoverageFactors(uint32_t four) {
  const Quad words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
  // Each pixel needs its factor twice, once per 16-bit lane: coverage 1 2 3 4 becomes 1 1 2 2 3 3
  // 4 4.
  return _mm_unpacklo_epi16(words, words);
}

Quad MultiplyChannels(Quad channels, Quad factors) {
  // Divides by 255 with rounding, without a division: 200 * 128 + 128 = 25728, and 25728 * 257 >>
  // 16 = 100. The largest sum, 255 * 255 + 128 = 65153, still fits 16 unsigned bits.
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(channels, factors), Factor(128)), Factor(257));
}

Quad Fade(Quad quad, Quad factors) {
  return Narrow(MultiplyChannels(BlueRed(quad), factors), MultiplyChannels(GreenAlpha(quad), factors));
}

Quad Transparency(Quad quad) {
  constexpr int kAlphaTwice = _MM_SHUFFLE(3, 3, 1, 1);
  // Copies the alpha of each pixel over its green, so that all its channels get the same factor.
  const Quad alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(GreenAlpha(quad), kAlphaTwice), kAlphaTwice);
  // For values from 0 to 255, flipping the low eight bits is the same as subtracting from 255.
  return _mm_xor_si128(alphas, Factor(kOpaque));
}

// With premultiplied input no channel exceeds its alpha, so the sum stays within 255 and
// saturation changes nothing.
Quad Over(Quad source, Quad destination) { return _mm_adds_epu8(source, Fade(destination, Transparency(source))); }

// Each sum is below 65536, so it does not matter that the terms wrap.
Quad Mix(Quad first, Quad second, Quad weights) {
  const auto sum = [&](Quad a, Quad b, Quad shiftedA) {
    // first * (256 - weight) + second * weight, rewritten to need one multiplication. For 100 and
    // 200 at weight 64: 100 * 64 + 25600 + 128 = 32128, whose high byte is 125. The low byte of
    // shiftedA must be zero for the rounding term to be merged with OR.
    return _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), weights), _mm_or_si128(shiftedA, Factor(kWeightOne / 2)));
  };
  const Quad highBytes = Factor(0xFF00);
  // The shift pushes green and alpha out of their lanes, so no mask is needed.
  const Quad blueRed = sum(BlueRed(first), BlueRed(second), _mm_slli_epi16(first, 8));
  const Quad greenAlpha = sum(GreenAlpha(first), GreenAlpha(second), _mm_and_si128(first, highBytes));
  return _mm_or_si128(_mm_srli_epi16(blueRed, 8), _mm_and_si128(greenAlpha, highBytes));
}

bool AllOpaque(Quad quad) {
  // One bit per byte; these are the fourth byte of each pixel.
  constexpr int kAlphaBytes = 0x8888;
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(quad, _mm_set1_epi8(-1))) & kAlphaBytes) == kAlphaBytes;
}

bool AllClear(Quad quad) { return _mm_movemask_epi8(_mm_cmpeq_epi8(quad, _mm_setzero_si128())) == 0xFFFF; }

void ForEachPixel(int count, auto four, auto one) {
  int i = 0;
  // A count of 10 calls four(0), four(4), one(8) and one(9).
  for (; i + kQuad <= count; i += kQuad) four(i);
  for (; i < count; ++i) one(i);
}

}  // namespace

void FillRow(Pixel* row, int count, Pixel pixel) {
  const Quad quad = Repeat(pixel);
  // A store that straddles two cache lines costs double.
  for (; count > 0 && reinterpret_cast<uintptr_t>(row) % sizeof quad != 0; --count) *row++ = pixel;
  for (; count >= kLine; count -= kLine, row += kLine) {
    for (int i = 0; i < kLine; i += kQuad) Store(row + i, quad);
  }
  std::fill_n(row, count, pixel);
}

void BlendColor(Pixel* row, int count, Pixel pixel) {
  // An opaque colour hides what is below, so the row need not be read.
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
        // Four pixels without coverage would stay as they are.
        if (four != 0) Store(row + i, Over(Fade(quad, CoverageFactors(four)), Load(row + i)));
      },
      [&](int i) { row[i] = Over(Fade(pixel, coverage[i]), row[i]); });
}

// Most of a view's surface is either empty or solid.
void BlendRow(Pixel* row, int count, const Pixel* source) {
  const auto blend = [&](int i) { Store(row + i, Over(Load(source + i), Load(row + i))); };
  for (; count >= kLine; count -= kLine, row += kLine, source += kLine) {
    // Sixteen pixels are tested together: a bit is set in inAny if some pixel has it, and in inAll
    // if all have it. All alphas are therefore 255 exactly when those of inAll are, and all pixels
    // are empty exactly when inAny is zero.
    Quad inAny = Load(source);
    Quad inAll = inAny;
    for (int i = kQuad; i < kLine; i += kQuad) {
      inAny = _mm_or_si128(inAny, Load(source + i));
      inAll = _mm_and_si128(inAll, Load(source + i));
    }
    // Opaque groups are copied without reading the destination, and empty ones are passed over.
    if (AllOpaque(inAll)) {
      for (int i = 0; i < kLine; i += kQuad) Store(row + i, Load(source + i));
    } else if (!AllClear(inAny)) {
      for (int i = 0; i < kLine; i += kQuad) blend(i);
    }
  }
  ForEachPixel(count, blend, [&](int i) { row[i] = Over(source[i], row[i]); });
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
        // A factor of 255 returns the pixel unchanged, so fading can be skipped.
        Store(row + i, Over(four == kFullCoverage ? quad : Fade(quad, CoverageFactors(four)), Load(row + i)));
      },
      [&](int i) { row[i] = Over(Fade(source[i], coverage[i]), row[i]); });
}

void MixRows(Pixel* row, int count, const Pixel* first, const Pixel* second, int weight) {
  // Weight 0 gives `first` and 256 gives `second` exactly.
  const Quad weights = Factor(weight);
  ForEachPixel(
      count, [&](int i) { Store(row + i, Mix(Load(first + i), Load(second + i), weights)); },
      [&](int i) { row[i] = Mix(first[i], second[i], weight); });
}

void StretchRow(Pixel* row, int count, const Pixel* source, const Tap* taps) {
  // Loads two adjacent pixels at once, so the one after `index` must be readable even where its
  // weight is 0.
  const auto pair = [&](int i) { return _mm_loadl_epi64(reinterpret_cast<const Quad*>(source + taps[i].index)); };
  ForEachPixel(
      count,
      [&](int i) {
        // Holds pixel, neighbour, pixel, neighbour. The even lanes of front and back are then the
        // four first pixels, and the odd lanes their neighbours. Taps are laid out likewise as
        // index, weight, so their odd lanes are the weights.
        const Quad front = _mm_unpacklo_epi64(pair(i), pair(i + 1));
        const Quad back = _mm_unpacklo_epi64(pair(i + 2), pair(i + 3));
        const Quad weights = FactorPerPixel(OddLanes(Load(taps + i), Load(taps + i + 2)));
        Store(row + i, Mix(EvenLanes(front, back), OddLanes(front, back), weights));
      },
      [&](int i) { row[i] = Mix(source[taps[i].index], source[taps[i].index + 1], taps[i].weight); });
}

}  // namespace zorv::gfx
