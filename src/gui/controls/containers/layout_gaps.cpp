#include "gui/controls/containers/layout_gaps.h"

#include <algorithm>

#include "gui/framework/widgets/properties.h"

namespace zorv::gui {

void LayoutGaps::Read(const Style& style) {
  if (const auto margin = style.Get(style::LeftMargin)) left = ScaleX(*margin);
  if (const auto margin = style.Get(style::TopMargin)) top = ScaleY(*margin);
  if (const auto gap = style.Get(style::HorizontalGap)) horizontal = std::max(ScaleX(*gap), 0);
  if (const auto gap = style.Get(style::VerticalGap)) vertical = std::max(ScaleY(*gap), 0);
}

int LayoutGaps::ExtentOf(int childrenTop, int childrenBottom) const {
  return childrenTop < childrenBottom ? childrenBottom - childrenTop + 2 * top : 0;
}

}  // namespace zorv::gui
