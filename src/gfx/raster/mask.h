// Coverage kept for later: a glyph, a soft clip, or a shape that is to be blurred.
#pragma once

#include "base/memory.h"
#include "gfx/paint.h"
#include "gfx/raster/rasterizer.h"

namespace zorv::gfx {

// How many pixels beyond a shape its blur reaches.
int BlurReach(const Blur& blur);

class Mask final : public SpanSink {
 public:
  Mask() = default;
  // Covers nothing yet. Without memory its bounds are empty.
  explicit Mask(const Rect& bounds);

  const Rect& bounds() const { return bounds_; }
  uint8_t* at(int x, int y) { return coverage_.data() + OffsetOf(x, y); }
  const uint8_t* at(int x, int y) const { return coverage_.data() + OffsetOf(x, y); }

  // These add to the coverage that is there.
  void EvenSpan(int x, int y, int count, uint8_t coverage) override;
  void Span(int x, int y, int count, const uint8_t* coverage) override;
  void Add(const Mask& other, int dx, int dy);

  // Keeps what `other`, whose bounds contain these, covers too.
  void Intersect(const Mask& other);
  Mask Blurred(const Blur& blur) const;

 private:
  ptrdiff_t OffsetOf(int x, int y) const { return ptrdiff_t{y - bounds_.top} * bounds_.width() + (x - bounds_.left); }

  Rect bounds_;
  Buffer coverage_;
};

}  // namespace zorv::gfx
