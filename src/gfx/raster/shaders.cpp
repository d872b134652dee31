/*
 * Produces source pixels for a span of the target: radial gradients, transformed or stretched
 * bitmaps, and a colour matrix over another shader. Those that sample map the centre of each
 * target pixel back to the source, and bitmaps are read by mixing the nearest pixels with weights
 * of 1/256. Callers must use the returned pointer, since a shader may answer from its own rows
 * instead of filling scratch.
 */
#include "gfx/raster/shaders.h"

#include <cmath>

namespace zorv::gfx {
namespace {

// Written so that "not a number" gives `low`.
float Limit(float value, float low, float high) { return value > high ? high : value > low ? value : low; }

PointF CenterOf(int x, int y) { return PointF{x, y} + PointF{0.5f, 0.5f}; }

struct Neighbors {
  int first;
  int second;
  int weight;
};

// The two pixels of [begin, end) whose centres lie either side of a position. They are one only if there is no other.
Neighbors NeighborsOf(float position, int begin, int end) {
  // Pixel i has its centre at i + 0.5. With the range 0 to 10, position 3.25 becomes 2.75, or 704
  // in 1/256 steps: pixels 2 and 3 with weight 192. Positions beyond the ends stick to the
  // outermost pixel.
  const float limited = Limit(position - 0.5f, static_cast<float>(begin), static_cast<float>(end - 1));
  const int fixed = static_cast<int>(limited * kWeightOne + 0.5f);
  // At the far end the pair moves back by one, so position 9.9 gives pixels 8 and 9 with weight
  // 256, and `second` stays in range.
  const int second = std::min(fixed / kWeightOne + 1, end - 1);
  const int first = std::max(second - 1, begin);
  return {first, second, std::min(fixed - first * kWeightOne, kWeightOne)};
}

Pixel Apply(const ColorMatrix& matrix, Pixel pixel) {
  const float alpha = Alpha(pixel);
  // The weights apply to colours that are not premultiplied. With alpha 128, a red of 64 counts as
  // 127.5. Alpha 0 has no colour to recover and must not divide.
  const float straighten = alpha == 0 ? 0 : kOpaque / alpha;
  const auto channel = [&](size_t row) {
    const float* weights = &matrix[row * 5];
    const float colors = weights[0] * Red(pixel) + weights[1] * Green(pixel) + weights[2] * Blue(pixel);
    // Limited before the conversion, because a negative float has no defined value as an unsigned
    // integer.
    return static_cast<uint32_t>(Limit(colors * straighten + weights[3] * alpha + weights[4], 0, kOpaque) + 0.5f);
  };
  return Premultiply(Argb(channel(3), channel(0), channel(1), channel(2)));
}

}  // namespace

const Pixel* GradientShader::Shade(int x, int y, int count, Pixel* scratch) {
  for (int i = 0; i < count; ++i) {
    const PointF offset = toSource_.Map(CenterOf(x + i, y)) - gradient_.center;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // From the radius outwards only the outer colour is used. A radius of 0 also ends up here,
    // without a division.
    const float share = distance < gradient_.radius ? distance / gradient_.radius : 1;
    scratch[i] = Premultiply(Mix(inner_, gradient_.outer, static_cast<int>(share * kWeightOne + 0.5f)));
  }
  return scratch;
}

const Pixel* TransformShader::Shade(int x, int y, int count, Pixel* scratch) {
  for (int i = 0; i < count; ++i) {
    const PointF position = toSource_.Map(CenterOf(x + i, y));
    // Limited to the part, so that pixels of the bitmap around it do not bleed in.
    const Neighbors across = NeighborsOf(position.x, part_.left, part_.right);
    const Neighbors down = NeighborsOf(position.y, part_.top, part_.bottom);
    const auto sample = [&](const Pixel* row) { return Mix(row[across.first], row[across.second], across.weight); };
    scratch[i] = Mix(sample(bitmap_.row(down.first)), sample(bitmap_.row(down.second)), down.weight);
  }
  return scratch;
}

StretchShader::StretchShader(const Bitmap& bitmap, const Rect& part, const Matrix& toSource, const Rect& area)
    : bitmap_(bitmap), part_(part), toSource_(toSource), left_(area.left) {
  columns_.reserve(static_cast<size_t>(area.width()));
  for (int x = area.left; x < area.right; ++x) {
    // Columns are worked out once for all rows. This needs a matrix in which x does not depend on
    // y, nor y on x.
    const Neighbors across = NeighborsOf(toSource.Map(CenterOf(x, 0)).x, part.left, part.right);
    columns_.push_back({across.first, across.weight});
  }
  for (StretchedRow& row : rows_) row.pixels.resize(columns_.size());
}

const Pixel* StretchShader::Shade(int x, int y, int count, Pixel* scratch) {
  const Neighbors down = NeighborsOf(toSource_.Map(CenterOf(0, y)).y, part_.top, part_.bottom);
  // The span must lie within the area given to the constructor, as its columns are all that a
  // stretched row holds.
  const Pixel* upper = Stretched(down.first) + (x - left_);
  // The cached row is returned as it is, and is good until its slot is used for another index.
  if (down.weight == 0) return upper;
  // `upper` survives this call to Stretched: two neighbouring rows differ in parity and so use
  // different slots.
  MixRows(scratch, count, upper, Stretched(down.second) + (x - left_), down.weight);
  return scratch;
}

const Pixel* StretchShader::Stretched(int index) {
  // Moving down from rows 4 and 5 to 5 and 6, row 5 is kept and only row 6 is stretched, in place
  // of 4.
  StretchedRow& row = rows_[index % 2];
  if (row.index != index) {
    row.index = index;
    StretchRow(row.pixels.data(), static_cast<int>(columns_.size()), bitmap_.row(index), columns_.data());
  }
  return row.pixels.data();
}

const Pixel* ColorMatrixShader::Shade(int x, int y, int count, Pixel* scratch) {
  const Pixel* pixels = source_.Shade(x, y, count, scratch);
  // Written to scratch even if the source answered from its own memory, which may be a cached row
  // that is needed again.
  for (int i = 0; i < count; ++i) scratch[i] = Apply(matrix_, pixels[i]);
  return scratch;
}

}  // namespace zorv::gfx
