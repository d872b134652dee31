// The look and layout of the lists of boot options, the boot menu popup, and the front page with its two sub-pages.
#pragma once

#include "artwork/boot.h"
#include "gui/framework/images/fonts.h"
#include "themes/controls.h"

namespace zorv::gui::themes::boot {

// Something that stands in a list, to be picked or dragged.
inline constexpr Style kSlab =
    DrawFill | DrawBorder | CornerRadius(5) | TextVerticalAlign(Align::kCenter) | TextAutoHeight |
    TextColor(kText, {.focused = kTextBright, .hovered = kTextBright, .hoveredFocused = kTextBright}) |
    FillColor(kRaised, {.focused = kSelection, .hovered = kDivider, .hoveredFocused = kSelection}) |
    BorderColor(kRaised, {.focused = kAccent, .hovered = kOutline, .hoveredFocused = kAccentBright});

inline constexpr Style kBootItem =
    kSlab | IconAt(IconPlacement::kLeft) | IconSize(36) | PaddingX(6) | TextAlign(Align::kStart);

constexpr Style DeviceIcon(ImageRef plain, ImageRef focused, ImageRef hovered) {
  return Icon(plain, {.focused = focused, .grayed = plain, .hovered = hovered, .hoveredFocused = focused});
}
inline constexpr Style kDiskIcon = DeviceIcon(art::kDisk, art::kDiskFocused, art::kDiskHovered);
inline constexpr Style kDiscIcon = DeviceIcon(art::kDisc, art::kDiscFocused, art::kDiscHovered);
inline constexpr Style kFloppyIcon = DeviceIcon(art::kFloppy, art::kFloppyFocused, art::kFloppyHovered);
inline constexpr Style kStickIcon = DeviceIcon(art::kStick, art::kStickFocused, art::kStickHovered);

inline constexpr Style kMenuBand = Height(410);
inline constexpr Style kMenuTitle = Bounds(256, 241, 512, 32) | TextSize(kSizeTitle) | TextColor(kTextBright);
inline constexpr Style kMenuList = kListBox | Bounds(253, 281, 518, 300) | FitRows(false);
inline constexpr Style kMenuCancel = kPushButton | At(638, 594);

inline constexpr Style kScreen =
    Bounds(0, 0, 1024, 768) | Background(kGround) | Navigation(PageNavigationMode::kAllCycle);
inline constexpr Style kPageTitle = TextSize(40) | Font(&kHeadingFont) | TextColor(kTextBright);

inline constexpr Style kFrontTitle = kPageTitle | Bounds(93, 200, 838, 64);
inline constexpr Style kTileBar = Bounds(90, 280, 844, 200) | Orientation(Axis::kHorizontal) | Spacing(6);
inline constexpr Style kTile =
    kSlab | Size(164, 200) | PaddingY(40) | TextSize(kSizeHeading) | TextAlign(Align::kCenter);
inline constexpr Style kFrontNotice = Bounds(93, 492, 838, 24) | TextSize(kSizeBody) | TextColor(kTextMuted);

inline constexpr Style kLeaveButton =
    kPushButton | Bounds(40, 80, 48, 48) | CornerRadius(21) |
    Picture(art::kLeavePage,
            {.focused = art::kLeavePageFocused, .hovered = art::kLeavePage, .hoveredFocused = art::kLeavePageFocused});
inline constexpr Style kSubPageTitle = kPageTitle | Bounds(100, 72, 820, 60);
inline constexpr Style kListHeading =
    Bounds(100, 144, 230, 50) | TextSize(kSizeTitle) | TextColor(kAccent) | Font(&kHeadingFont);
inline constexpr Style kListHints =
    Bounds(100, 194, 220, 120) | TextSize(kSizeBody) | TextColor(kTextMuted) | TextVerticalAlign(Align::kStart);
inline constexpr Style kPageList = Bounds(340, 144, 580, 550) | Orientation(Axis::kVertical);
inline constexpr Style kPageItem = kBootItem | Size(560, 50) | TextSize(kSizeBody);

}  // namespace zorv::gui::themes::boot
