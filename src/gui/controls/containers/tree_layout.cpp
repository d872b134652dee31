#include "gui/controls/containers/tree_layout.h"

#include "gui/controls/containers/along_axis.h"

namespace zorv::gui {

void CTreeLayout::Arrange(CView& view) {
  int y = gaps_.top;
  int bottom = y;
  for (CView& child : view.children()) {
    if (!child.visible()) continue;
    MoveAlong(Axis::kHorizontal, child, gaps_.left + kIndent);
    MoveAlong(Axis::kVertical, child, y);
    bottom = y + child.height();
    y = bottom + gaps_.vertical;
  }
  extent_ = gaps_.ExtentOf(gaps_.top, bottom);
}

}  // namespace zorv::gui
