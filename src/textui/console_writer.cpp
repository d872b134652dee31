#include "textui/console_writer.h"

#include <algorithm>

#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

// Up to this many unchanged cells are cheaper to write again than to move the cursor over.
constexpr int kShortGap = 10;

template <typename Cells>
bool SameCells(const Cells& a, const Cells& b, int first, int end) {
  return std::equal(a.begin() + first, a.begin() + end, b.begin() + first);
}

// A zeroed cell would end the text sent to the console.
char16_t Printable(char16_t character) { return character ? character : u' '; }

int BottomRightCell() { return CellIndex(0, ScreenRows()) - 1; }

}  // namespace

void ConsoleWriter::WriteChangedCells(int row, std::span<char16_t> line) {
  const Run cells{CellIndex(0, row), CellIndex(0, row + 1)};
  if (!Differs(cells)) return;

  // The console's glyphs, laid out from the row's start as they were written: a cell skipped there may hold anything.
  shownSecondHalves_.reset();
  for (int column = 0; column < ScreenColumns(); ++column) {
    if (IsWideGlyph(shown_.characters[cells.first + column]) && column + 1 < ScreenColumns()) {
      shownSecondHalves_.set(++column);
    }
  }

  IgnoreError(console_.EnableCursor(&console_, false));
  IgnoreError(console_.SetCursorPosition(&console_, 0, row));
  const int end = std::min(cells.end, BottomRightCell());
  for (int cell = cells.first; cell < end;) cell = WriteWhatChanged(RunAt(cell, end), line);
}

void ConsoleWriter::FlushScreenRowsSlow(int first, int last) {
  IgnoreError(console_.SetCursorPosition(&console_, 0, first));
  const int end = std::min(CellIndex(0, last + 1), BottomRightCell());
  for (int cell = CellIndex(0, first); cell < end; cell = std::min(NextGlyph(cell), RowEnd(cell))) {
    SelectAttribute(wanted_.attributes[cell]);
    const char16_t text[] = {Shown(cell), 0};
    IgnoreError(console_.OutputString(&console_, text));
  }
}

int ConsoleWriter::NextGlyph(int cell) const { return cell + (IsWideGlyph(wanted_.characters[cell]) ? 2 : 1); }

int ConsoleWriter::RowEnd(int cell) { return CellIndex(0, cell / ScreenColumns() + 1); }

// A wide glyph in a row's last column would put its second half at the start of the next row.
char16_t ConsoleWriter::Shown(int cell) const {
  return NextGlyph(cell) > std::min(RowEnd(cell), BottomRightCell()) ? u' ' : Printable(wanted_.characters[cell]);
}

bool ConsoleWriter::Differs(Run run) const {
  return !SameCells(wanted_.attributes, shown_.attributes, run.first, run.end) ||
         !SameCells(wanted_.characters, shown_.characters, run.first, run.end);
}

ConsoleWriter::Run ConsoleWriter::RunAt(int cell, int rowEnd) const {
  int end = NextGlyph(cell);
  while (end < rowEnd && wanted_.attributes[end] == wanted_.attributes[cell]) end = NextGlyph(end);
  return {cell, end};
}

bool ConsoleWriter::MustRewrite(int cell) const {
  // Where a glyph now starts in the second half of a wide one that the console shows, that glyph's first half is
  // written over: this half must be too, in whatever run it is, or it stays on the console alone.
  return wanted_.characters[cell] != shown_.characters[cell] || shownSecondHalves_[cell % ScreenColumns()];
}

std::optional<ConsoleWriter::Run> ConsoleWriter::ChangedCharacters(Run run) const {
  std::optional<Run> changed;
  for (int cell = run.first; cell < run.end; cell = NextGlyph(cell)) {
    if (MustRewrite(cell)) changed = Run{changed ? changed->first : cell, NextGlyph(cell)};
  }
  return changed;
}

int ConsoleWriter::WriteWhatChanged(Run run, std::span<char16_t> line) {
  if (run.length() > kShortGap && SameCells(wanted_.attributes, shown_.attributes, run.first, run.end)) {
    const std::optional<Run> changed = ChangedCharacters(run);
    if (!changed) return run.end;
    if (changed->first - run.first > kShortGap) return changed->first;
    if (run.end - changed->end >= kShortGap) run.end = changed->end;
  }
  Write(run, line);
  return run.end;
}

void ConsoleWriter::Write(Run run, std::span<char16_t> line) {
  size_t length = 0;
  for (int cell = run.first; cell < run.end; cell = NextGlyph(cell)) {
    line[length++] = Shown(cell);
  }
  line[length] = 0;

  SelectAttribute(wanted_.attributes[run.first]);
  const int row = run.first / ScreenColumns();
  if (cursorCell_ != run.first) IgnoreError(console_.SetCursorPosition(&console_, run.first % ScreenColumns(), row));
  IgnoreError(console_.OutputString(&console_, line.data()));
  cursorCell_ = std::min(run.end, CellIndex(0, row + 1));
}

void ConsoleWriter::SelectAttribute(Attribute attribute) {
  if (attribute_ != attribute) IgnoreError(console_.SetAttribute(&console_, attribute));
  attribute_ = attribute;
}

}  // namespace zorv::textui
