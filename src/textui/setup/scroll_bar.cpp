#include "textui/setup/scroll_bar.h"

#include <algorithm>

#include "textui/drawing.h"

namespace zorv::textui {

void DrawScrollBar(CellRect frame, ScrollPosition position) {
  // Rows of the screen: the bar runs from the arrow at `top` to the one at `bottom`, and the thumb fills the rows
  // strictly between `start` and `end` that lie between the arrows.
  const int top = frame.row;
  const int height = frame.height;
  const int bottom = top + height - 2;
  const int rows = height - 1;
  // With a single row too many, the thumb would fill the track and never move: it starts after the rows above the
  // view instead, unless that start would lie at or below screen row height - 2.
  const bool pinned = position.total == height;
  const int total = pinned ? position.total + 1 : position.total;

  int start = top + rows * position.aboveFirstVisible / total;
  int end = top + rows * position.aboveLastVisible / total;
  int length = rows * (rows - 1) / total;
  const bool scrolledFromTheTop = position.scrolled && start == top;
  if (pinned && top + position.aboveFirstVisible < height - 2 &&
      (position.atEnd || scrolledFromTheTop || start > height - 2)) {
    start = top + position.aboveFirstVisible;
    end = start + length + 1;
  }
  if (end - start < 2 || length == 0) length = 1;
  if (end - start - 1 != length) {
    start = std::min(start, bottom - length - 1);
    end = start + length + 1;
  }

  const int column = frame.column + frame.width;
  constexpr Attribute kColors = kOnLightGray | kBlue;
  DrawRepeated(column, top, glyph::kUp, 1, kColors);
  for (int row = top + 1; row < bottom; ++row) {
    DrawRepeated(column, row, row > start && row < end ? glyph::kFullBlock : glyph::kLightShade, 1, kColors);
  }
  DrawRepeated(column, bottom, glyph::kDown, 1, kColors);
}

}  // namespace zorv::textui
