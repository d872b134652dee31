/*
 * Prints one arbitrary text through the drawing and POST text calls, at places derived from the
 * first input byte, and flushes the screen. Beyond the allocation, nothing is asserted about the
 * result.
 */
#include "sim/machine.h"
#include "tests/fuzz/harness.h"
#include "textui/drawing.h"
#include "textui/post_text.h"
#include "textui/screen.h"

namespace zorv::test {

// Any module may print a text, with colour escapes, breaks and wide glyphs in it.
FUZZ_TARGET(console_text) {
  if (input.empty()) return;
  sim::Machine::Get();
  ASSERT(!IsError(textui::AllocateScreenBuffers()));
  // One byte picks column, row and mode together. A value of 0 puts the box below at column -3, so
  // clipping on the left is exercised too.
  const int width = input[0] % textui::kWantedColumns;
  const Text text = TextFromBytes(input.subspan(1));
  textui::DrawMultiLineString({width, 25, width, 10}, text, textui::kWhite);
  textui::DrawAlignedString(0, width, 0, textui::TextAlignment::kCenter, text, textui::kWhite);
  textui::PostText() = {.cursor = {width, 30}};
  textui::WritePostText(text, width % 2 ? textui::PostTextMode::kNewLine : textui::PostTextMode::kAtCursor);
  textui::SetPostTextTop(width % textui::kWantedRows);
  textui::DrawBox({width - 3, width % 29, width / 3 + 1, 4}, textui::kOnBlue, {.shadow = true});
  textui::MarkAllRowsDirty();
  textui::FlushScreen();
}

}  // namespace zorv::test
