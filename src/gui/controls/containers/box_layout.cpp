/*
 * Gives each visible, non-floating child the next free position: with a start of 10, spacing 5 and
 * lengths 30 and 20, they land at 10 and 45.
 */
#include "gui/controls/containers/box_layout.h"

#include "gui/controls/containers/along_axis.h"

namespace zorv::gui {

void CBoxLayout::SetSpacing(int startOffset, int spacing) {
  startOffset_ = startOffset;
  spacing_ = spacing;
}

void CBoxLayout::Arrange(CView& view) {
  int position = startOffset_;
  for (CView& child : view.children()) {
    if (!child.visible() || child.floating()) continue;
    MoveAlong(axis_, child, position);
    position += LengthAlong(axis_, child) + spacing_;
  }
}

}  // namespace zorv::gui
