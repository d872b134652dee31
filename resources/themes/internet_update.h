// The look and layout of the panels of the firmware update from the internet.
#pragma once

#include "artwork/internet_update.h"
#include "themes/qx_flash.h"

namespace zorv::gui::themes::internet_update {

// Lays out the update's panels on the band of the updater's method choice, whose title and text
// styles they reuse, so a change there moves these panels too. Tiles, rows and address fields are
// computed from a row or column counted from 0. Field styles hold only the horizontal place, and
// OnRow adds the vertical one.
inline constexpr Style kPanelTitle = qx_flash::kMethodTitle;
inline constexpr Style kPanelPrompt = qx_flash::kMethodText;
inline constexpr Style kLeftButton = kPushButton | At(501, 526);
inline constexpr Style kRightButton = kPushButton | At(641, 526);

// Columns 0 to 2 start at 253, 431 and 609, with gaps of 16. The column also indexes the icons, so
// no other value is valid. Width and TextWidth must change together.
constexpr Style ConnectionTile(int column) {
  constexpr int kWidth = 162, kPitch = 178;
  const ImageRef icons[] = {art::kDhcpConnection, art::kPppoeConnection, art::kFixedConnection};
  return qx_flash::kIconMethod | At(253 + kPitch * column, 326) | Width(kWidth) | TextWidth(kWidth) |
         Icon(icons[column]);
}

// Rows start at 330, 374 and 418, which leaves 14 pixels between 30-pixel fields.
constexpr Style OnRow(int row) { return Y(330 + 44 * row); }
inline constexpr Style kFieldLabel = kBodyText | X(256) | Size(204, 30);
inline constexpr Style kLoginField = kEditBox | X(465) | Width(306);

inline constexpr int kOctetPitch = 80;
// Columns 0 to 3 start at 465, 545, 625 and 705. The last ends at 771, level with kLoginField.
constexpr Style Octet(int column) {
  return kEditBox | X(465 + kOctetPitch * column) | Width(66) | TextAlign(Align::kCenter) | AutoCommit;
}
// Fills the gap before an octet: for column 1 it runs from 531, where octet 0 ends, to 545. Column
// 0 would overlap the label.
constexpr Style SeparatorBefore(int column) {
  return kBodyText | X(451 + kOctetPitch * column) | Size(14, 30) | TextAlign(Align::kCenter);
}

inline constexpr Style kFileIcon = Bounds(256, 296, 72, 72) | Picture(art::kDownload);
inline constexpr Style kFileCaption = kBodyText | Bounds(344, 298, 424, 24) | TextColor(kTextMuted);
inline constexpr Style kFileName =
    dialog::kParagraph | Bounds(344, 326, 424, 72) | TextSize(kSizeHeading) | TextColor(kTextBright);
inline constexpr Style kFileQuestion = dialog::kParagraph | Bounds(256, 408, 512, 64);
inline constexpr Style kPleaseWait = kBodyText | Bounds(256, 480, 512, 28) | TextColor(kAccent);
// A panel that watches the link ticks often enough to tell of its loss within a second.
inline constexpr Style kWatchingPanel = RefreshTicks(2);

inline constexpr Style kNoteTitle = kPanelTitle;
inline constexpr Style kNoteText = kPanelPrompt | Height(200);

}  // namespace zorv::gui::themes::internet_update
