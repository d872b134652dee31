// From a JPEG's coefficients to its pixels, in 14-bit fixed point.
#pragma once

#include <array>

#include "gfx/color.h"

namespace zorv::gfx {

inline constexpr int kJpegBlockSide = 8;

// Eight rows of eight coefficients or samples.
using JpegBlock = std::array<int16_t, kJpegBlockSide * kJpegBlockSide>;

// Takes the coefficients column by column and leaves the samples row by row, centred on 0.
void JpegInverseDct(JpegBlock& block);
// The same for a block whose only coefficient is the first.
void JpegInverseDctOfFlatBlock(JpegBlock& block);

// Converts eight pixels. With `halfChroma`, each of four chrominance samples serves two of them.
void JpegYCbCrToRgb(const int16_t* y, const int16_t* cb, const int16_t* cr, bool halfChroma, Pixel* pixels);

}  // namespace zorv::gfx
