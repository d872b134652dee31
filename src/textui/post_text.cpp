#include "textui/post_text.h"

#include <algorithm>

#include "base/singleton.h"
#include "textui/drawing.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

void CopyCell(ScreenBuffer& screen, int from, int to) {
  const bool exists = from < ScreenBuffer::kCapacity;
  screen.Set(to, exists ? screen.characters[from] : u' ', exists ? screen.attributes[from] : kLightGray);
}

void BlankCharacter(ScreenBuffer& screen, int cell) {
  if (cell < ScreenBuffer::kCapacity) screen.characters[cell] = u' ';
}

// Draws as much of the text's first line as fits before `right`, and returns the number of characters drawn.
size_t WriteLine(TextView text, int right) {
  PostTextArea& area = PostText();
  if (area.cursor.row >= ScreenRows()) {
    ScrollPostTextArea();
    area.cursor.row = ScreenRows() - 1;
  }
  TextView line = text.substr(0, text.find_first_of(u"\r\n"));
  const size_t fitting = GetCharsForDrawnWidth(line, right - area.cursor.column);
  line = line.substr(0, area.cursor.column == 0 ? std::max<size_t>(fitting, 1) : fitting);
  DrawString(area.cursor.column, area.cursor.row, line, area.attribute);
  area.cursor.column += DrawnWidth(line);
  return line.size();
}

void WriteLines(TextView text, int right) {
  CellPosition& cursor = PostText().cursor;
  for (text.remove_prefix(WriteLine(text, right)); !text.empty(); text.remove_prefix(WriteLine(text, right))) {
    const bool sameRow = text.starts_with(u'\r') && !text.starts_with(u"\r\n");
    if (text.starts_with(u'\r')) text.remove_prefix(1);
    if (!sameRow && text.starts_with(u'\n')) text.remove_prefix(1);
    cursor = {0, cursor.row + (sameRow ? 0 : 1)};
  }
}

// Returns whether it had to scroll.
bool ScrollCursorIntoArea() {
  PostTextArea& area = PostText();
  if (area.cursor.row <= area.bottomRow) return false;
  ScrollPostTextArea();
  area.cursor.row = area.bottomRow;
  return true;
}

bool HoldsText(const ScreenBuffer& screen, int row) {
  const PostTextArea& area = PostText();
  for (int column = area.leftColumn; column < std::min(area.rightColumn, ScreenColumns()); ++column) {
    const char16_t character = screen.characters[CellIndex(column, row)];
    if (character != u' ' && character != 0) return true;
  }
  return false;
}

// The row after the last one written, where a message that stopped mid-row counts its row as written.
int WrittenRowsEnd() {
  const int row = PostText().cursor.row;
  if (row >= ScreenRows()) return ScreenRows();
  const ScreenBuffer* screen = ActiveScreen();
  return screen && HoldsText(*screen, row) ? row + 1 : row;
}

void MoveWrittenRowsTo(int top) {
  PostTextArea& area = PostText();
  area.cursor.row = std::min(area.cursor.row, ScreenRows());
  const int end = WrittenRowsEnd();
  // Of more rows than fit, only the last are moved.
  const int rows = std::clamp(end - area.topRow, 0, ScreenRows() - top);
  const int shift = top - (end - rows);
  if (ScreenBuffer* screen = ActiveScreen(); screen && shift > 0) {
    for (int cell = CellIndex(0, end) - 1; cell >= CellIndex(0, end - rows); --cell) {
      CopyCell(*screen, cell, cell + CellIndex(0, shift));
      screen->Set(cell, u' ', kLightGray);
    }
  }
  area.cursor.row += shift;
}

}  // namespace

PostTextArea& PostText() { return Singleton<PostTextArea>(); }

void ResetPostTextArea() {
  PostTextArea& area = PostText();
  area.leftColumn = area.topRow = 0;
  area.bottomRow = kFallbackRows;
  area.rightColumn = kFallbackColumns;
  area.cursor = {};
}

void WritePostText(TextView text, PostTextMode mode) {
  PostTextArea& area = PostText();
  const bool newLine = mode == PostTextMode::kNewLine;
  if (newLine && ScrollCursorIntoArea()) area.cursor.column = area.leftColumn;
  if (!text.empty()) WriteLines(text, newLine ? area.rightColumn : ScreenColumns());

  if (area.fixed) {
    MarkRowsDirty(area.topRow, area.cursor.row);
    FlushScreen();
  }
  if (newLine) {
    area.cursor = {area.leftColumn, std::min(area.cursor.row + 1, ScreenRows())};
  } else {
    ScrollCursorIntoArea();
  }
}

void ScrollPostTextArea() {
  const PostTextArea& area = PostText();
  ScreenBuffer* screen = ActiveScreen();
  if (!screen || area.topRow >= area.bottomRow) return;
  for (int column = area.leftColumn; column < std::min(area.rightColumn, ScreenColumns()); ++column) {
    for (int row = area.topRow; row < area.bottomRow; ++row) {
      CopyCell(*screen, CellIndex(column, row + 1), CellIndex(column, row));
    }
    BlankCharacter(*screen, CellIndex(column, area.bottomRow));
  }
}

void SetPostTextTop(int top) {
  PostTextArea& area = PostText();
  if (!area.fixed) {
    top = std::clamp(top, 0, ScreenRows() - 1);
    MoveWrittenRowsTo(top);
    area.topRow = top;
    area.bottomRow = std::min(area.bottomRow, ScreenRows());
    area.rightColumn = std::min(area.rightColumn, ScreenColumns());
    area.fixed = true;
  }
  if (const int end = WrittenRowsEnd(); end > area.topRow) {
    MarkRowsDirty(area.topRow, end - 1);
    FlushScreen();
  }
}

void NarrowScreenBuffer(int columns) {
  ScreenBuffer* screen = ActiveScreen();
  if (!screen || columns <= 0 || columns >= ScreenColumns()) return;
  const int rows = WrittenRowsEnd();
  for (int cell = 0; cell < rows * columns; ++cell) CopyCell(*screen, CellIndex(cell % columns, cell / columns), cell);
  for (int cell = rows * columns; cell < CellIndex(0, rows); ++cell) BlankCharacter(*screen, cell);
}

}  // namespace zorv::textui
