/*
 * Borrows the console's cursor for a text entry: remembers on construction whether it was visible
 * and restores that on destruction. Without a console it does nothing.
 */
#include "textui/console_cursor.h"

#include "base/firmware.h"
#include "base/result.h"
#include "uefi/text_output.h"

namespace zorv::textui {

ConsoleCursor::ConsoleCursor() : wasVisible_(System().conOut && System().conOut->mode->cursorVisible) {}

ConsoleCursor::~ConsoleCursor() {
  if (auto* console = System().conOut) IgnoreError(console->EnableCursor(console, wasVisible_));
}

void ConsoleCursor::ShowAt(CellPosition cell, Attribute attribute) const {
  efi::SimpleTextOutputProtocol* console = System().conOut;
  if (!console) return;
  const efi::TextOutputMode& mode = *console->mode;
  // Repeated calls for the same cell send nothing to the console, not even a new attribute.
  if (mode.cursorVisible && mode.cursorColumn == cell.column && mode.cursorRow == cell.row) return;
  IgnoreError(console->SetAttribute(console, attribute));
  IgnoreError(console->SetCursorPosition(console, cell.column, cell.row));
  IgnoreError(console->EnableCursor(console, true));
}

}  // namespace zorv::textui
