#include "gui/framework/screen/dirty_region.h"

namespace zorv::gui {

void DirtyRegion::Add(gfx::Rect rect, const gfx::Rect& screen) {
  rect = rect.Intersection(screen);
  if (rect.empty()) return;

  // Growing can reach a rectangle that was passed over, so the search starts again after every merge.
  for (size_t i = 0; i < count_;) {
    if (rects_[i].Intersects(rect)) {
      rect = rect.Union(rects_[i]);
      rects_[i] = rects_[--count_];
      i = 0;
    } else {
      ++i;
    }
  }
  if (count_ == kCapacity) {
    count_ = 0;
    rect = screen;
  }
  rects_[count_++] = rect;
}

}  // namespace zorv::gui
