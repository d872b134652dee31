#include "gfx/codecs/jpeg_samples.h"

#include <emmintrin.h>

namespace zorv::gfx {
namespace {

// Eight 16-bit values. The terms of a real picture stay far inside that range; those of a corrupt one wrap harmlessly.
using Lanes = __m128i;
using Rows = Lanes[kJpegBlockSide];

constexpr int kFractionBits = 14;
constexpr int kOne = 1 << kFractionBits;
constexpr int kLevelShift = 128;

Lanes Repeat(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
Lanes Load(const int16_t* values) { return _mm_loadu_si128(reinterpret_cast<const Lanes*>(values)); }
void Store(void* to, Lanes lanes) { _mm_storeu_si128(static_cast<Lanes*>(to), lanes); }
Lanes Add(Lanes a, Lanes b) { return _mm_add_epi16(a, b); }
Lanes Subtract(Lanes a, Lanes b) { return _mm_sub_epi16(a, b); }

// (x * factor) >> 14.
template <int factor>
Lanes Times(Lanes x) {
  if constexpr (factor > INT16_MAX) {
    return Add(x, Times<factor - kOne>(x));
  } else {
    const Lanes high = _mm_mulhi_epi16(x, Repeat(factor));
    const Lanes low = _mm_mullo_epi16(x, Repeat(factor));
    return _mm_or_si128(_mm_slli_epi16(high, 16 - kFractionBits), _mm_srli_epi16(low, kFractionBits));
  }
}

constexpr int kRootHalf = 11585;  // 1 / sqrt 2
constexpr int kSecant2 = 8867;    // 1 / (2 cos(2 pi / 16)), and so on
constexpr int kSecant6 = 21407;
constexpr int kSecant1 = 8352;
constexpr int kSecant3 = 9852;
constexpr int kSecant5 = 14745;
constexpr int kSecant7 = 41990;

// Eight one-dimensional transforms side by side.
void Transform(Rows& x) {
  const Lanes a0 = Times<kRootHalf>(x[0]);
  const Lanes a4 = Times<kRootHalf>(x[4]);
  const Lanes m26 = Times<kRootHalf>(Add(x[2], x[6]));
  const Lanes c26 = Times<kSecant2>(Add(x[2], m26));
  const Lanes d26 = Times<kSecant6>(Subtract(x[2], m26));
  const Lanes even[] = {Add(Add(a0, a4), c26), Add(Subtract(a0, a4), d26), Subtract(Subtract(a0, a4), d26),
                        Subtract(Add(a0, a4), c26)};

  const Lanes x13 = Add(x[1], x[3]);
  const Lanes m35 = Times<kRootHalf>(Add(x[3], x[5]));
  const Lanes m = Times<kRootHalf>(Add(x13, Add(x[5], x[7])));
  const Lanes u = Add(x[1], m35);
  const Lanes w = Subtract(x[1], m35);
  const Lanes c = Times<kSecant2>(Add(x13, m));
  const Lanes d = Times<kSecant6>(Subtract(x13, m));
  const Lanes odd[] = {Times<kSecant1>(Add(u, c)), Times<kSecant3>(Add(w, d)), Times<kSecant5>(Subtract(w, d)),
                       Times<kSecant7>(Subtract(u, c))};

  for (int i = 0; i < kJpegBlockSide / 2; ++i) {
    x[i] = _mm_srai_epi16(Add(even[i], odd[i]), 1);
    x[kJpegBlockSide - 1 - i] = _mm_srai_epi16(Subtract(even[i], odd[i]), 1);
  }
}

// Interleaving the upper half of the rows with the lower half three times over transposes them.
void Transpose(Rows& rows) {
  for (int round = 0; round < 3; ++round) {
    Rows mixed;
    for (int i = 0; i < kJpegBlockSide / 2; ++i) {
      mixed[2 * i] = _mm_unpacklo_epi16(rows[i], rows[i + kJpegBlockSide / 2]);
      mixed[2 * i + 1] = _mm_unpackhi_epi16(rows[i], rows[i + kJpegBlockSide / 2]);
    }
    for (int i = 0; i < kJpegBlockSide; ++i) rows[i] = mixed[i];
  }
}

Lanes LoadChroma(const int16_t* samples, bool half) {
  if (!half) return Load(samples);
  const Lanes four = _mm_loadl_epi64(reinterpret_cast<const Lanes*>(samples));
  return _mm_unpacklo_epi16(four, four);
}

// (cb * cbFactor + cr * crFactor) >> 14, rounded only once.
Lanes WeighChroma(Lanes cb, int cbFactor, Lanes cr, int crFactor) {
  const Lanes factors = _mm_unpacklo_epi16(Repeat(cbFactor), Repeat(crFactor));
  const auto weigh = [&](Lanes pairs) { return _mm_srai_epi32(_mm_madd_epi16(pairs, factors), kFractionBits); };
  return _mm_packs_epi32(weigh(_mm_unpacklo_epi16(cb, cr)), weigh(_mm_unpackhi_epi16(cb, cr)));
}

// (cb * 28190 + ((cb * 5638) >> 3)) >> 14. Rounding the inner term first cannot change the result, so this is
// cb + ((cb * (8 * (28190 - 16384) + 5638)) >> 17), whose factor is even.
Lanes BlueOffset(Lanes cb) {
  constexpr int kRemainder = (8 * (28190 - kOne) + 5638) / 2;
  // The multiplication reads a factor above 32767 as 65536 less, which takes `cb` off the product.
  return Add(Add(cb, cb), _mm_mulhi_epi16(cb, Repeat(kRemainder)));
}

}  // namespace

void JpegInverseDct(JpegBlock& block) {
  Rows rows;
  for (int i = 0; i < kJpegBlockSide; ++i) rows[i] = Load(block.data() + i * kJpegBlockSide);
  Transform(rows);
  Transpose(rows);
  Transform(rows);
  for (int i = 0; i < kJpegBlockSide; ++i) Store(block.data() + i * kJpegBlockSide, rows[i]);
}

void JpegInverseDctOfFlatBlock(JpegBlock& block) {
  const auto pass = [](int value) { return (value * kRootHalf) >> (kFractionBits + 1); };
  block.fill(static_cast<int16_t>(pass(pass(block[0]))));
}

void JpegYCbCrToRgb(const int16_t* y, const int16_t* cb, const int16_t* cr, bool halfChroma, Pixel* pixels) {
  constexpr int kRedFromCr = 23400;
  constexpr int kGreenFromCb = -5638;
  constexpr int kGreenFromCr = -11700;
  const Lanes luma = Add(Load(y), Repeat(kLevelShift));
  const Lanes blueness = LoadChroma(cb, halfChroma);
  const Lanes redness = LoadChroma(cr, halfChroma);
  const auto channel = [&](Lanes offset) { return _mm_packus_epi16(Add(luma, offset), _mm_setzero_si128()); };
  const Lanes red = channel(Times<kRedFromCr>(redness));
  const Lanes green = channel(WeighChroma(blueness, kGreenFromCb, redness, kGreenFromCr));
  const Lanes blue = channel(BlueOffset(blueness));

  const Lanes blueGreen = _mm_unpacklo_epi8(blue, green);
  const Lanes redAlpha = _mm_unpacklo_epi8(red, _mm_set1_epi8(-1));
  Store(pixels, _mm_unpacklo_epi16(blueGreen, redAlpha));
  Store(pixels + kJpegBlockSide / 2, _mm_unpackhi_epi16(blueGreen, redAlpha));
}

}  // namespace zorv::gfx
