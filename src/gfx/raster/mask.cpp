/*
 * Collects one byte of coverage for each pixel of a rectangle and can soften it. Spans and other
 * masks are merged into what is there by one union rule, while intersecting multiplies. Blurring
 * works on a copy: three rounds of box filters along rows and columns, then a last step that
 * weighs the soft values against the sharp ones. Spans are not clipped here, so callers must stay
 * within the bounds.
 */
#include "gfx/raster/mask.h"

#include <cmath>

namespace zorv::gfx {
namespace {

constexpr float kMaxBlurRadius = 128;
constexpr int kBoxPasses = 3;  // three boxes in a row are close to a Gaussian

// Treats the two as independent: 128 and 128 give 128 + 128 - 64 = 192, and the result cannot pass
// 255.
uint8_t Either(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + b - Multiply(a, b)); }

// Averages `count` values that lie `step` apart over a window; beyond the ends there is nothing.
void BoxFilter(uint8_t* values, int count, ptrdiff_t step, int radius, uint8_t* copy) {
  // The window still needs values that have already been overwritten in place.
  for (int i = 0; i < count; ++i) copy[i] = values[i * step];
  // A 20-bit fraction saves a division per value. Even the sum of a full window, 255 * (2 * radius
  // + 1), times this fits an int.
  const int reciprocal = (1 << 20) / (2 * radius + 1);
  int sum = 0;
  // The window starts one value short, because the loop adds copy[i + radius] before it writes.
  // With radius 1, the values 0 255 0 become 85 85 85.
  for (int i = 0; i < std::min(radius, count); ++i) sum += copy[i];
  for (int i = 0; i < count; ++i) {
    if (i + radius < count) sum += copy[i + radius];
    values[i * step] = static_cast<uint8_t>((sum * reciprocal + (1 << 19)) >> 20);
    if (i >= radius) sum -= copy[i - radius];
  }
}

uint8_t Combine(BlurStyle style, uint8_t sharp, uint8_t soft) {
  switch (style) {
    case BlurStyle::kSolid:
      return Either(sharp, soft);
    case BlurStyle::kOuter:
      return Multiply(kOpaque - sharp, soft);
    case BlurStyle::kInner:
      return Multiply(sharp, soft);
    case BlurStyle::kNormal:
      break;
  }
  return soft;
}

}  // namespace

int BlurReach(const Blur& blur) {
  return blur.radius > 0 ? static_cast<int>(std::ceil(std::min(blur.radius, kMaxBlurRadius))) : 0;
}

Mask::Mask(const Rect& bounds) {
  if (bounds.empty()) return;
  auto coverage = Buffer::Allocate(static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height()));
  if (!coverage) return;
  coverage_ = std::move(*coverage);
  // Set last, so that after a failed allocation the bounds stay empty and loops over them do
  // nothing.
  bounds_ = bounds;
}

void Mask::EvenSpan(int x, int y, int count, uint8_t coverage) {
  uint8_t* row = at(x, y);
  for (int i = 0; i < count; ++i) row[i] = Either(row[i], coverage);
}

void Mask::Span(int x, int y, int count, const uint8_t* coverage) {
  uint8_t* row = at(x, y);
  for (int i = 0; i < count; ++i) row[i] = Either(row[i], coverage[i]);
}

void Mask::Add(const Mask& other, int dx, int dy) {
  const Rect area = other.bounds_.Offset(dx, dy).Intersection(bounds_);
  for (int y = area.top; y < area.bottom; ++y) Span(area.left, y, area.width(), other.at(area.left - dx, y - dy));
}

void Mask::Intersect(const Mask& other) {
  for (int y = bounds_.top; y < bounds_.bottom; ++y) {
    uint8_t* row = at(bounds_.left, y);
    const uint8_t* otherRow = other.at(bounds_.left, y);
    for (int i = 0; i < bounds_.width(); ++i) row[i] = Multiply(row[i], otherRow[i]);
  }
}

Mask Mask::Blurred(const Blur& blur) const {
  Mask soft(bounds_);
  soft.Add(*this, 0, 0);
  const int width = soft.bounds_.width();
  const int height = soft.bounds_.height();
  uint8_t* values = soft.coverage_.data();
  std::vector<uint8_t> line(static_cast<size_t>(std::max(width, height)));
  for (int pass = 0; pass < kBoxPasses; ++pass) {
    // The three radii add up to the reach: 5 is split into 1, 2 and 2.
    const int radius = (BlurReach(blur) + pass) / kBoxPasses;
    for (int y = 0; y < height; ++y) BoxFilter(values + ptrdiff_t{y} * width, width, 1, radius, line.data());
    for (int x = 0; x < width; ++x) BoxFilter(values + x, height, width, radius, line.data());
  }
  for (size_t i = 0; i < soft.coverage_.size(); ++i) values[i] = Combine(blur.style, coverage_.data()[i], values[i]);
  return soft;
}

}  // namespace zorv::gfx
