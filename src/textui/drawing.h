// Drawing into the active screen buffer. Nothing here marks rows dirty or flushes.
#pragma once

#include "base/text.h"
#include "textui/cells.h"
#include "uefi/board/post_screen.h"

namespace zorv::textui {

using efi::TextAlignment;

// Obeys colour escapes. Text that passes the end of the row goes on in the next.
void DrawString(int column, int row, TextView text, Attribute attribute);
// Places the text in the columns from `start` up to, not including, `end`, and cuts it to them.
void DrawAlignedString(int start, int end, int row, TextAlignment alignment, TextView text, Attribute attribute);
// Wraps the text to the area. Empty lines take no row.
void DrawMultiLineString(CellRect area, TextView text, Attribute attribute);
void DrawRepeated(int column, int row, char16_t character, int count, Attribute attribute);
// In white on black.
void PutCharCell(char16_t character, int cell);

// Leaves out the screen's last row and last column.
void FillArea(CellRect area, Attribute attribute);
// The frame and the separator take the colours of the cells under them.
void DrawBoxBorder(CellRect box);
void DrawSeparator(int column, int row, int width);

struct BoxStyle {
  bool frame = true;
  bool shadow = false;
};
void DrawBox(CellRect box, Attribute attribute, BoxStyle style = {});

}  // namespace zorv::textui
