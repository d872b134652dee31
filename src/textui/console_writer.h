// Sends the differences between two screen buffers to the console in as few calls as is worth while.
#pragma once

#include <bitset>
#include <optional>
#include <span>

#include "textui/screen.h"
#include "uefi/text_output.h"

namespace zorv::textui {

class ConsoleWriter {
 public:
  ConsoleWriter(efi::SimpleTextOutputProtocol& console, const ScreenBuffer& wanted, const ScreenBuffer& shown)
      : console_(console), wanted_(wanted), shown_(shown) {}

  // `line` is scratch space for a row and a terminator.
  void WriteChangedCells(int row, std::span<char16_t> line);
  // One call for every cell, changed or not, for when there is no memory even for a line.
  void FlushScreenRowsSlow(int first, int last);

 private:
  // Cells from `first` up to, not including, `end`.
  struct Run {
    int first;
    int end;
    int length() const { return end - first; }
  };

  int NextGlyph(int cell) const;
  static int RowEnd(int cell);
  // What the console is sent for the glyph at the cell: a blank where it would not fit.
  char16_t Shown(int cell) const;
  bool Differs(Run run) const;
  Run RunAt(int cell, int rowEnd) const;
  // Its character changed, or the console shows the second half of a wide glyph there.
  bool MustRewrite(int cell) const;
  std::optional<Run> ChangedCharacters(Run run) const;
  // Returns the cell at which the walk goes on.
  int WriteWhatChanged(Run run, std::span<char16_t> line);
  void Write(Run run, std::span<char16_t> line);
  void SelectAttribute(Attribute attribute);

  efi::SimpleTextOutputProtocol& console_;
  const ScreenBuffer& wanted_;
  const ScreenBuffer& shown_;
  std::optional<Attribute> attribute_;
  std::optional<int> cursorCell_;
  // By column, of the row being written: where the console shows the second half of a wide glyph.
  std::bitset<kWantedColumns> shownSecondHalves_;
};

}  // namespace zorv::textui
