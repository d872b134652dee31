// The region of the text screen in which POST messages appear and scroll.
#pragma once

#include "base/text.h"
#include "textui/screen.h"

namespace zorv::textui {

struct PostTextArea {
  int leftColumn = 0;
  int topRow = 0;
  // The row that scrolling pulls up into the area, and the first column beyond the area.
  int bottomRow = kWantedRows;
  int rightColumn = kWantedColumns;
  CellPosition cursor;
  Attribute attribute = kKeepAttribute;
  // Until the area has its final place, messages collect in the screen buffer unseen.
  bool fixed = false;
};

PostTextArea& PostText();
// An area of 80 x 24 with the cursor at its start.
void ResetPostTextArea();

enum class PostTextMode {
  kNewLine,   // Wraps at the area's right column; the next message starts on a new row.
  kAtCursor,  // Wraps at the screen's edge; the next message follows directly.
};
void WritePostText(TextView text, PostTextMode mode);
void ScrollPostTextArea();

// Fixes the area below the logo, and moves the messages written so far into it.
void SetPostTextTop(int top);

// Lays the rows written so far out for a narrower screen. The caller then sets the screen's size.
void NarrowScreenBuffer(int columns);

}  // namespace zorv::textui
