// The look and layout of the My Favorite editor.
#pragma once

#include "artwork/advanced_mode.h"
#include "artwork/favorites.h"
#include "themes/controls.h"

namespace zorv::gui::themes::favorites {

// Tab goes round the areas; Left and Right pass from one to the next.
inline constexpr Style kWindow = Bounds(0, 0, 1024, 768) | Navigation(PageNavigationMode::kTabCycles);
inline constexpr Style kDimmer = Bounds(0, 0, 1024, 768) | Background(kScrim);
inline constexpr Style kBand = Bounds(0, 40, 1024, 648) | Background(kPanel);
// Takes left, top and width from kBand, so it stays on the band's top edge when the band moves.
// Height and Background must come after kBand to replace its own.
inline constexpr Style kBandEdge = kBand | Height(2) | Background(kAccent);

inline constexpr Style kHeading = Height(32) | TextSize(kSizeTitle) | TextColor(kTextBright);
// Spans the menu and the tree together, from 15 to 612.
inline constexpr Style kTreeHeading = kHeading | At(15, 62) | Width(597);
inline constexpr Style kListHeading = kHeading | At(624, 62) | Width(382);

// Moving past the first or last item leaves the area, which is what lets the arrow keys go on to
// the next one. An area adds its bounds.
inline constexpr Style kArea = Background(kGround) | Navigation(PageNavigationMode::kPassAtEnds);

// Ends at 142, one pixel before the tree area, so a thin line of the band shows between them. Its
// bottom, 658, is also that of the tool row.
inline constexpr Style kMenuArea = kArea | Bounds(15, 108, 127, 550);
// Inset by 2 on all sides. With 32-pixel items and a spacing of 2, sixteen items need 16 * 32 + 15
// * 2 = 542 of the 546 pixels.
inline constexpr Style kMenuList = Bounds(2, 2, 123, 546) | Spacing(2);
inline constexpr Style kMenuItem =
    kBodyText | Size(123, 32) | TextVerticalAlign(Align::kCenter) | TextX(10) | DrawFill | CornerRadius(4) |
    TextColor(kTextMuted, {.focused = kOnAccent, .hovered = kTextBright, .hoveredFocused = kOnAccent}) |
    FillColor(kGround, {.focused = kAccent, .hovered = kRaised, .hoveredFocused = kAccentBright});
// Marks the menu entry whose page is open by its resting colours, so it stands out without the
// focus too.
inline constexpr Style kCurrentMenuItem = kMenuItem | TextColor(kAccent) | FillColor(kRaised);

inline constexpr Style kTreeArea = kArea | Bounds(143, 108, 469, 516);
inline constexpr Style kTreePage = Bounds(5, 4, 459, 508);
// 14 pixels narrower than kTreePage. The height follows the text, so a long name can take more
// than one line.
inline constexpr Style kTreeLeaf = kBodyText | Width(445) | AutoHeight | TextVerticalAlign(Align::kCenter) |
                                   Background(kClear, {.focused = kSelection, .hovered = kRaised}) |
                                   HoverIcon(art::kAddMark) | HotHoverIcon(art::kAddMarkActive);
// Builds on the leaf, so a branch carries the same add mark as well as its open and closed icons.
inline constexpr Style kTreeBranch =
    kTreeLeaf | Expandable | ExpandedIcon(art::kBranchOpen) | CollapsedIcon(art::kBranchClosed);

inline constexpr Style kToolRow = kArea | Bounds(143, 626, 469, 32);
// Centred in the 32-pixel tool row: 3 + 26 + 3.
inline constexpr Style kToolButton = Y(3) | Size(26, 26);
// The focus picture also serves for focus and pointer together, so the focus stays visible under
// the pointer.
inline constexpr Style kPageUpButton =
    kToolButton | X(9) |
    Picture(art::kPageUp,
            {.focused = art::kPageUpFocused, .hovered = art::kPageUpHovered, .hoveredFocused = art::kPageUpFocused});
inline constexpr Style kPageDownButton = kToolButton | X(48) |
                                         Picture(art::kPageDown, {.focused = art::kPageDownFocused,
                                                                  .hovered = art::kPageDownHovered,
                                                                  .hoveredFocused = art::kPageDownFocused});
inline constexpr Style kExpandButton =
    kToolButton | X(90) |
    Picture(art::kExpand,
            {.focused = art::kExpandFocused, .hovered = art::kExpandHovered, .hoveredFocused = art::kExpandFocused});
// Shares its place with kExpandButton, so the two must not be shown at the same time.
inline constexpr Style kCollapseButton = kToolButton | X(90) |
                                         Picture(art::kCollapse, {.focused = art::kCollapseFocused,
                                                                  .hovered = art::kCollapseHovered,
                                                                  .hoveredFocused = art::kCollapseFocused});
inline constexpr Style kExpandLabel = Bounds(124, 3, 220, 26) | TextSize(kSizeSmall) | TextColor(kTextMuted);

inline constexpr Style kListArea = kArea | Bounds(624, 108, 382, 372);
// Leaves a margin of 5 at the sides and 4 above and below: 372 = 382 - 10 and 364 = 372 - 8.
inline constexpr Style kList = Bounds(5, 4, 372, 364);
// Leaves 16 of the list's 372 pixels free.
inline constexpr Style kFavoriteItem = kRemovableItem | Width(356);

inline constexpr Style kHelpIcon = Bounds(623, 490, 26, 26) | Picture(art::kHelp);
// Ends at 493 + 126 = 619, shortly above the button row at 624.
inline constexpr Style kHelpText =
    Bounds(657, 493, 349, 126) | TextSize(kSizeSmall) | TextColor(kTextMuted) | TextVerticalAlign(Align::kStart);

// Exactly holds three buttons of 126 with gaps of 3: the last starts at 258 and ends at 384.
inline constexpr Style kButtonRow = Bounds(623, 624, 384, 35) | Navigation(PageNavigationMode::kPassAtEnds);
inline constexpr Style kRecoverButton = kPushButton | Bounds(0, 0, 126, 35);
// Only X changes, so a new size for kRecoverButton reaches all three buttons but also needs new
// offsets here.
inline constexpr Style kDeleteAllButton = kRecoverButton | X(129);
inline constexpr Style kExitButton = kRecoverButton | X(258);

}  // namespace zorv::gui::themes::favorites
