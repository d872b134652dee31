// The look and layout of the page that sets the clock.
#pragma once

#include "themes/dialogs.h"

namespace zorv::gui::themes::date_time {

inline constexpr Style kDateTimeBand = Y(196) | Height(376);
inline constexpr Style kDateTimeTitle = dialog::kTitle | At(256, 208) | Width(512);
inline constexpr Style kHint = dialog::kParagraph | Bounds(256, 246, 560, 44) | TextColor(kTextMuted);

// The date is the upper row of three fields, and the time the lower.
struct Cell {
  int column;
  int row;

  constexpr int x() const { return 336 + column * 126; }
  constexpr int y() const { return 326 + row * 94; }
};

inline constexpr Style kDigits = TextSize(24) | TextAlign(Align::kCenter);

constexpr Style FieldBox(Cell cell) { return kEditBox | Bounds(cell.x(), cell.y(), 100, 50) | kDigits | AutoCommit; }
constexpr Style FieldLabel(Cell cell) {
  return Bounds(cell.x(), cell.y() - 26, 100, 24) | TextSize(kSizeSmall) | TextColor(kTextMuted) |
         TextAlign(Align::kCenter);
}
constexpr Style SeparatorBefore(Cell cell) {
  return Bounds(cell.x() - 26, cell.y(), 26, 48) | kDigits | TextColor(kTextMuted);
}

inline constexpr Style kSave = kPushButton | At(498, 514);
inline constexpr Style kCancel = kPushButton | At(638, 514);

}  // namespace zorv::gui::themes::date_time
