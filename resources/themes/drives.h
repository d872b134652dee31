// The look and layout of the screen capture's dialog, of the profile screen, and of what that shares with the updater.
#pragma once

#include "artwork/advanced_mode.h"
#include "artwork/drives.h"
#include "themes/dialogs.h"

namespace zorv::gui::themes::capture {

// Lays out three things: a capture dialog on the dialogs' band, a full-screen tool with header,
// cards and two lists, and the profile screen's additions to it. The tool's parts hang on kLeft
// and kColumn, so these two constants move most of the screen together. Controls with a frame are
// given bounds kFrameInset larger than the column, so that their visible edge meets the edges of
// plain surfaces and text. Parts of a card use coordinates counted from the card's own corner.
inline constexpr Style kBand = Height(410);
inline constexpr Style kTitle = dialog::kTitle | At(256, 241) | Width(512);
inline constexpr Style kList = kListBox | Bounds(253, 280, 518, 294) | FitRows(false);
inline constexpr Style kCancel = kPushButton | At(638, 594);

}  // namespace zorv::gui::themes::capture

namespace zorv::gui::themes::tool {

// Everything lies in one column in the middle of the screen.
inline constexpr int kLeft = 80;
// Ends at 80 + 864 = 944, which leaves 80 pixels on the right as on the left.
inline constexpr int kColumn = 864;
// A framed control draws this far inside its bounds.
inline constexpr int kFrameInset = 3;

inline constexpr Style kScreen =
    Bounds(0, 0, 1024, 768) | Background(kGround) | Navigation(PageNavigationMode::kTabCycles);
inline constexpr Style kHeaderBand = Bounds(0, 0, 1024, 68) | Background(kPanel);
// Centred on the header: 27 + 14 / 2 = 34, half of the band's 68.
inline constexpr Style kBrand = Bounds(kLeft, 27, 67, 14) | Picture(art::kBrand);
inline constexpr Style kUnbrandedTitle = Bounds(kLeft, 18, 630, 32) | TextSize(kSizeTitle) | TextColor(kTextBright);
// Only the left edge changes, to 166, which clears the brand that ends at 80 + 67 = 147.
inline constexpr Style kScreenTitle = kUnbrandedTitle | X(kLeft + 86);
// The 130 is the width of kPushButton and must follow it. The bounds end at 947, and the drawn
// frame at 944.
inline constexpr Style kExit = kPushButton | At(kLeft + kColumn - 130 + kFrameInset, 17);

// Has no Y, so each card has to add its own.
inline constexpr Style kCard = X(kLeft) | Size(kColumn, 48) | Background(kPanel);
inline constexpr Style kCardIcon = Bounds(14, 12, 24, 24);
inline constexpr Style kCardTitle = Bounds(48, 12, 140, 24) | TextSize(kSizeHeading) | TextColor(kAccent);
inline constexpr Style kCardModel = kBodyText | Bounds(208, 12, 290, 24);
inline constexpr Style kCardVersion = kBodyText | Bounds(504, 12, 170, 24);
// Ends at 680 + 176 = 856, inside the card's 864.
inline constexpr Style kCardDate = kBodyText | Bounds(680, 12, 176, 24);

inline constexpr Style kRunningCard = kCard | Y(86);
inline constexpr Style kChipIcon = kCardIcon | Picture(art::kFlashChip);
inline constexpr Style kHelpIcon = kCardIcon | Picture(art::kHelp);
// Starts below the icon, which ends at 36, and ends at 120, so it needs a card taller than 48,
// such as profile::kHelp with 124.
inline constexpr Style kHelpText =
    kBodyText | Bounds(48, 44, 800, 76) | TextColor(kTextMuted) | TextVerticalAlign(Align::kStart);

inline constexpr Style kPathLine = kBodyText | Bounds(kLeft, 196, kColumn, 24);
inline constexpr Style kListTitle = Y(226) | Height(22) | TextSize(kSizeSmall) | TextColor(kTextMuted);
inline constexpr Style kDriveTitle = kListTitle | X(kLeft) | Width(180);
inline constexpr Style kFolderTitle = kListTitle | X(kLeft + 204) | Width(660);
// Bounds of 77 and 186 draw a frame from 80 to 260, exactly under kDriveTitle.
inline constexpr Style kDriveList =
    kListBox | Bounds(kLeft - kFrameInset, 248, 180 + 2 * kFrameInset, 300) | FitRows(false);
// Keeps the top, height and row setting of the drive list. The bounds start at 281 and the frame
// at 284, 24 pixels after the drive list's frame.
inline constexpr Style kFileList = kDriveList | X(kLeft + 204 - kFrameInset) | Width(660 + 2 * kFrameInset);
// Where the lists would be, on a machine without drives.
inline constexpr Style kDriveWell = Bounds(kLeft, 251, 180, 302) | Background(kField);
// A well has no frame, so it takes the plain 284 and 660 without kFrameInset.
inline constexpr Style kFileWell = kDriveWell | X(kLeft + 204) | Width(660);

}  // namespace zorv::gui::themes::tool

namespace zorv::gui::themes::profile {

inline constexpr Style kPurpose = kBodyText | Bounds(tool::kLeft, 146, tool::kColumn, 42) | TextColor(kTextMuted);
inline constexpr Style kHelp = tool::kCard | Y(572) | Height(124);

}  // namespace zorv::gui::themes::profile
