#include "textui/setup/scroll_bar.h"

#include <algorithm>

#include "textui/drawing.h"

namespace zorv::textui {

void DrawScrollBar(CellRect frame, ScrollPosition position) {
  const int rows = frame.height - 1;
  const int track = rows - 2;
  // With a single row too many, the thumb would fill the track and never move.
  const bool pinned = position.total == frame.height;
  const int total = pinned ? position.total + 1 : position.total;

  int start = rows * position.aboveFirstVisible / total;
  int end = rows * position.aboveLastVisible / total;
  int length = rows * (rows - 1) / total;
  if (pinned && (position.atEnd || start == 0)) {
    start = position.aboveFirstVisible;
    end = start + length + 1;
  }
  if (end - start < 2 || length == 0) length = 1;
  start = std::min(start, track - length);

  const int column = frame.column + frame.width;
  constexpr Attribute kColors = kOnLightGray | kBlue;
  DrawRepeated(column, frame.row, glyph::kUp, 1, kColors);
  for (int i = 0; i < track; ++i) {
    const bool thumb = i >= start && i < start + length;
    DrawRepeated(column, frame.row + 1 + i, thumb ? glyph::kFullBlock : glyph::kLightShade, 1, kColors);
  }
  DrawRepeated(column, frame.row + rows - 1, glyph::kDown, 1, kColors);
}

}  // namespace zorv::textui
