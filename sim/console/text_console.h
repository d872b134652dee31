// The text console, behind Simple Text Output. It keeps cells and draws no glyphs, but clearing it clears the display.
#pragma once

#include <vector>

#include "base/text.h"
#include "uefi/text_output.h"

namespace zorv::sim {

// Whether the machine's font draws the character two cells wide.
constexpr bool IsWideGlyph(char16_t c) { return (c >= 0x2E80 && c <= 0xD7FF) || (c >= 0xFF01 && c <= 0xFF60); }

class TextConsole {
 public:
  struct Mode {
    size_t columns, rows;
    bool operator==(const Mode&) const = default;
  };
  struct Cell {
    // 0 in the second cell of a wide glyph.
    char16_t character = u' ';
    uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
  };

  TextConsole() { SetModes({{80, 25}, {0, 0}, {100, 31}}); }

  // The console starts in the first. A mode of no columns is one that it does not support.
  void SetModes(std::vector<Mode> modes);
  void Connect();

  Mode mode() const { return modes_[static_cast<size_t>(state_.mode)]; }
  const efi::TextOutputMode& state() const { return state_; }
  const std::vector<Cell>& cells() const { return cells_; }
  const Cell& CellAt(size_t column, size_t row) const { return cells_.at(row * mode().columns + column); }
  // Without trailing blanks.
  Text Row(size_t row) const;
  // All rows, a line each.
  Text Contents() const;
  // All that was ever given to OutputString.
  const Text& written() const { return written_; }

  Status Reset(efi::SimpleTextOutputProtocol* self, efi::Boolean extendedVerification);
  Status OutputString(efi::SimpleTextOutputProtocol* self, const char16_t* text);
  Status QueryMode(efi::SimpleTextOutputProtocol* self, size_t mode, size_t* columns, size_t* rows);
  Status SetMode(efi::SimpleTextOutputProtocol* self, size_t mode);
  Status SetAttribute(efi::SimpleTextOutputProtocol* self, size_t attribute);
  Status ClearScreen(efi::SimpleTextOutputProtocol* self);
  Status SetCursorPosition(efi::SimpleTextOutputProtocol* self, size_t column, size_t row);
  Status EnableCursor(efi::SimpleTextOutputProtocol* self, efi::Boolean visible);

 private:
  Cell Blank() const { return {u' ', static_cast<uint8_t>(state_.attribute)}; }
  void Put(char16_t character);
  void LineFeed();

  std::vector<Mode> modes_;
  std::vector<Cell> cells_;
  Text written_;
  efi::TextOutputMode state_{};
  efi::SimpleTextOutputProtocol protocol_{};
};

}  // namespace zorv::sim
