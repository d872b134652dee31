// The scroll bar beside a page's controls.
#pragma once

#include "textui/cells.h"

namespace zorv::textui {

// In rows of controls.
struct ScrollPosition {
  int total;
  int aboveFirstVisible;
  int aboveLastVisible;
  bool atEnd;
  // The view starts at a later control than the first, even if only hidden ones lie above it.
  bool scrolled;
};

// In the column to the right of the frame.
void DrawScrollBar(CellRect frame, ScrollPosition position);

}  // namespace zorv::textui
