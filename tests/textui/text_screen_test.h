// The started driver on a blank 80 x 24 text screen, before any POST screen, and ways to read that screen.
#pragma once

#include "tests/support/core/machine_test.h"
#include "textui/screen.h"
#include "uefi/board/console_key.h"
#include "uefi/board/post_screen.h"

namespace zorv::test {

constexpr efi::KeyRecord RecordOf(const Key& key) {
  return {key.data.key.scanCode, key.data.key.character, key.data.shiftState};
}

class TextScreenTest : public MachineTest {
 protected:
  void SetUp() override;
  // 100 x 31.
  void UseLargeConsole();
  void SetPostStatus(int status);
  // Runs the dialog until it waits for a key. `result` is empty until it has returned.
  void StartDialog(std::function<Status()> dialog);

  // What the console shows.
  Text TextAt(int column, int row, int cells) const;
  Text ColumnAt(int column, int row, int cells) const;
  std::vector<Text> Block(textui::CellRect area) const;
  std::vector<Text> Rows(int first, int count) const;
  // From the first top-left corner to the last bottom-right one.
  textui::CellRect FindBox() const;
  // The cells that show one half of a wide glyph without the other, as {column, row}.
  std::vector<std::pair<int, int>> HalfGlyphs() const;

  efi::PostScreenProtocol* post = nullptr;
  std::optional<Status> result;
};

}  // namespace zorv::test
