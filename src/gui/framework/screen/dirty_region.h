// The parts of the screen that must be composed again, as a bounded list of rectangles that never overlap.
#pragma once

#include <array>
#include <span>

#include "gfx/geometry.h"

namespace zorv::gui {

class DirtyRegion {
 public:
  static constexpr size_t kCapacity = 40;

  // One rectangle too many turns the region into the whole screen.
  void Add(gfx::Rect rect, const gfx::Rect& screen);
  void Clear() { count_ = 0; }

  bool empty() const { return count_ == 0; }
  std::span<const gfx::Rect> rects() const { return {rects_.data(), count_}; }

 private:
  std::array<gfx::Rect, kCapacity> rects_{};
  size_t count_ = 0;
};

}  // namespace zorv::gui
