// Turns an outline into the share of each pixel that it covers.
#pragma once

#include <cstdint>

#include "gfx/path.h"

namespace zorv::gfx {

// Receives coverage, from 0 to 255, for `count` pixels from (x, y) to the right.
class SpanSink {
 public:
  virtual void EvenSpan(int x, int y, int count, uint8_t coverage) = 0;
  virtual void Span(int x, int y, int count, const uint8_t* coverage) = 0;

 protected:
  ~SpanSink() = default;
};

// Reports only pixels inside the clip, each at most once. A path with a point that is not finite covers nothing.
void Rasterize(const Path& path, const Rect& clip, bool antiAlias, SpanSink& sink);

}  // namespace zorv::gfx
