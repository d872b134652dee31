// The look and layout of the firmware updater's page and of its choice of methods.
#pragma once

#include "themes/drives.h"

namespace zorv::gui::themes::qx_flash {

using tool::kCard, tool::kLeft;

// The two sources lie side by side like tabs, of which the drives are always the current one.
inline constexpr Style kSourceRule = Bounds(kLeft, 185, tool::kColumn, 1) | Background(kDivider);
inline constexpr Style kStorageTab = Bounds(kLeft, 148, 240, 38) | Background(kRaised);
inline constexpr Style kStorageMark = Bounds(0, 36, 240, 2) | Background(kAccent);
inline constexpr Style kStorageIcon = Bounds(14, 6, 24, 24) | Picture(art::kUsbStick);
inline constexpr Style kStorageTitle = kBodyText | Bounds(48, 6, 188, 24) | TextColor(kTextBright);
inline constexpr Style kInternetButton = kPushButton | Bounds(kLeft + 248, 147, 240, 37);

inline constexpr Style kFileCard = kCard | Y(568);
inline constexpr Style kFileIcon = tool::kCardIcon | Picture(art::kFirmwareFile);
inline constexpr Style kHelp = kCard | Y(626) | Height(92);

// Takes the place of the help during the write.
inline constexpr Style kProgressCard = kHelp;
inline constexpr Style kProgressBar = Bounds(20, 14, 770, 20);
inline constexpr Style kProgressFigure = kBodyText | Bounds(796, 12, 50, 24) | TextAlign(Align::kEnd);
inline constexpr Style kStatusLine = Bounds(20, 48, 824, 28) | TextSize(kSizeHeading) | TextColor(kTextBright);

inline constexpr Style kMethodBand = Height(350);
inline constexpr Style kMethodTitle = dialog::kTitle | At(256, 241) | Width(512);
inline constexpr Style kMethodText = dialog::kParagraph | Bounds(256, 279, 512, 40);
inline constexpr Style kMethodNext = kPushButton | At(641, 526);

// A tile with its text under its icon, and a mark in the corner while it is selected.
inline constexpr Style kIconMethod =
    kPushButton | Width(250) | TextWidth(250) | SidePadding(32) | IconAt(IconPlacement::kAbove) | IconSize(72) |
    CornerRadius(6) |
    TextColor(kText, {.focused = kTextBright, .hovered = kTextBright, .hoveredFocused = kTextBright}) |
    FillColor(kPanel, {.focused = kSelection, .hovered = kRaised, .hoveredFocused = kSelection});
inline constexpr Style kSelectedMark = Bounds(12, 12, 24, 24) | Picture(art::kSelectedMark);

inline constexpr Style kStorageMethod = kIconMethod | At(253, 326) | Icon(art::kLargeUsbStick);
inline constexpr Style kInternetMethod = kIconMethod | At(521, 326) | Icon(art::kLargeGlobe);

}  // namespace zorv::gui::themes::qx_flash
