// The margins and gaps of the flow, tree and grid layouts, in screen pixels.
#pragma once

namespace zorv::gui {

class Style;

struct LayoutGaps {
  int left = 0;
  int top = 0;
  int horizontal = 0;
  int vertical = 0;

  // Takes what the style gives. A negative gap counts as none.
  void Read(const Style& style);
  // The height that children between these edges need, with the top margin above and below them.
  int ExtentOf(int childrenTop, int childrenBottom) const;
};

}  // namespace zorv::gui
