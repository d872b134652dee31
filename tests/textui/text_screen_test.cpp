/*
 * Starts the driver on a simulated console and turns the console's cells back into text,
 * rectangles and positions that a test can compare. SetUp connects the console and loads the setup
 * image before it runs the driver's entry point, then locates the POST protocol and applies the
 * layout. StartDialog runs a dialog beside the test, and the reading methods look at the cells as
 * they are at that moment.
 */
#include "tests/textui/text_screen_test.h"

#include "base/protocols.h"
#include "board/drivers/console.h"
#include "driver/entry.h"
#include "engine/state.h"
#include "sim/hii/firmware_volume.h"
#include "textui/text_layout.h"

namespace zorv::test {

void TextScreenTest::SetUp() {
  console.SetModes({{80, 25}});
  machine.ConnectConsoles();
  ASSERT_OK(board::StartConsoleKeys());
  sim::The<sim::FirmwareVolume>().LoadSetupImage();
  ASSERT_OK(driver::DriverEntry(machine.imageHandle(), machine.systemTable()));
  post = LocateProtocol<efi::PostScreenProtocol>();
  textui::ApplyTextLayout();
}

void TextScreenTest::UseLargeConsole() {
  // The empty entry holds the place of mode 1, so that 100 x 31 becomes mode 2.
  console.SetModes({{80, 25}, {0, 0}, {100, 31}});
  textui::SetScreenSize(textui::kWantedColumns, textui::kWantedRows);
  textui::ApplyTextLayout();
}

void TextScreenTest::SetPostStatus(int status) { engine::State().postStatus = static_cast<engine::PostStatus>(status); }

void TextScreenTest::StartDialog(std::function<Status()> dialog) {
  result.reset();
  // The dialog is captured by value, as it may still be waiting for a key after this method has
  // returned.
  Start([this, dialog] { result = dialog(); });
}

Text TextScreenTest::TextAt(int column, int row, int cells) const {
  Text text;
  for (int i = 0; i < cells; ++i) {
    // A zero is the second half of a wide glyph and is left out, so the text can have fewer
    // characters than `cells`.
    if (const char16_t character = console.CellAt(column + i, row).character) text += character;
  }
  return text;
}

Text TextScreenTest::ColumnAt(int column, int row, int cells) const {
  Text text;
  for (int i = 0; i < cells; ++i) text += TextAt(column, row + i, 1);
  return text;
}

std::vector<Text> TextScreenTest::Block(textui::CellRect area) const {
  std::vector<Text> rows;
  for (int row = area.row; row <= area.lastRow(); ++row) rows.push_back(TextAt(area.column, row, area.width));
  return rows;
}

std::vector<Text> TextScreenTest::Rows(int first, int count) const {
  std::vector<Text> rows;
  for (int row = first; row < first + count; ++row) rows.push_back(console.Row(row));
  return rows;
}

textui::CellRect TextScreenTest::FindBox() const {
  Text cells;
  // Zeros stay in here, one character per cell, so that an index gives the position: on 80
  // columns, 810 is column 10 of row 10.
  for (const auto& cell : console.cells()) cells += cell.character;
  const int columns = console.mode().columns;
  const int first = cells.find(textui::glyph::kTopLeft);
  const int last = cells.rfind(textui::glyph::kBottomRight);
  return {first % columns, first / columns, last % columns - first % columns + 1, last / columns - first / columns + 1};
}

std::vector<std::pair<int, int>> TextScreenTest::HalfGlyphs() const {
  std::vector<std::pair<int, int>> halves;
  const int columns = static_cast<int>(console.mode().columns);
  for (int row = 0; row < static_cast<int>(console.mode().rows); ++row) {
    for (int column = 0; column < columns; ++column) {
      const bool wide = sim::IsWideGlyph(console.CellAt(column, row).character);
      const bool secondHalf = console.CellAt(column, row).character == 0;
      const bool afterWide = column > 0 && sim::IsWideGlyph(console.CellAt(column - 1, row).character);
      // False in the last column, so a wide glyph there counts as cut in half.
      const bool beforeSecondHalf = column + 1 < columns && console.CellAt(column + 1, row).character == 0;
      if ((secondHalf && !afterWide) || (wide && !beforeSecondHalf)) halves.emplace_back(column, row);
    }
  }
  return halves;
}

}  // namespace zorv::test
