// The look and layout of the frame of Advanced Mode.
#pragma once

#include "artwork/advanced_mode.h"
#include "themes/controls.h"

namespace zorv::gui::themes::advanced {

// Tab goes round the forms, the top bar and the bottom bar.
inline constexpr Style kFrame =
    Bounds(0, 0, 1024, 768) | Background(kGround) | Navigation(PageNavigationMode::kTabCycles);
inline constexpr Style kHeaderBand = Bounds(0, 0, 1024, 111) | Background(kPanel);
inline constexpr Style kFooterBand = Bounds(0, 700, 1024, 68) | Background(kPanel);
inline constexpr Style kBrand = Bounds(19, 15, 67, 14) | Picture(art::kBrand);
inline constexpr Style kFrameTitle = Bounds(105, 10, 560, 24) | TextSize(kSizeHeading) | TextColor(kText);
inline constexpr Style kVersionLine =
    Bounds(0, 738, 1024, 24) | TextSize(kSizeCaption) | TextColor(kTextMuted) | TextAlign(Align::kCenter);

inline constexpr Style kBarButton =
    TextSize(kSizeSmall) | TextVerticalAlign(Align::kCenter) | DrawFill | CornerRadius(4) |
    TextColor(kTextMuted,
              {.focused = kOnAccent, .grayed = kTextGrayed, .hovered = kTextBright, .hoveredFocused = kOnAccent}) |
    FillColor(kPanel, {.focused = kAccent, .grayed = kPanel, .hovered = kRaised, .hoveredFocused = kAccentBright});

inline constexpr Style kTopBar = Bounds(0, 0, 1024, 80);
inline constexpr Style kClockBox = Bounds(18, 41, 170, 36);
inline constexpr Style kTopBarDivider = Bounds(200, 45, 1, 28) | Background(kDivider);
inline constexpr Style kShortcutBar = Bounds(208, 43, 816, 32) | Spacing(4) | NoWrap;

// As wide as its icon and text.
constexpr Style Shortcut(ImageRef icon, ImageRef focusedIcon) {
  return kBarButton | Height(32) | TextVerticalAlign(Align::kNone) | TextWidth(220) | FitToText | SidePadding(12) |
         IconSize(18) | IconAt(IconPlacement::kLeft) |
         Icon(icon, {.focused = focusedIcon, .grayed = icon, .hovered = icon, .hoveredFocused = focusedIcon});
}
inline constexpr Style kLanguageShortcut = Shortcut(art::kLanguage, art::kLanguageFocused);
inline constexpr Style kFavoritesShortcut = Shortcut(art::kFavorites, art::kFavoritesFocused);
inline constexpr Style kFanShortcut = Shortcut(art::kFanControl, art::kFanControlFocused);
inline constexpr Style kHotKeysShortcut = Shortcut(art::kHotKeys, art::kHotKeysFocused);

inline constexpr Style kSetupPage = Bounds(0, 81, 1024, 607);
inline constexpr Style kTabBar = Bounds(10, 0, 827, 29) | TracksFocusMark;
inline constexpr Style kTabButton =
    Size(120, 29) | SidePadding(16) | TextSize(kSizeBody) | TextVerticalAlign(Align::kCenter) | ActivateOnFocus |
    TextColor(kTextMuted, {.focused = kTextBright, .hovered = kTextBright, .hoveredFocused = kTextBright}) |
    MarkedTextColor(kTextBright) |
    Picture(art::kTabPlain,
            {.focused = art::kTabCurrent, .hovered = art::kTabHovered, .hoveredFocused = art::kTabCurrent});
inline constexpr Style kTabRule = Bounds(0, 29, 1024, 1) | Background(kDivider);
inline constexpr Style kTabPageArea = Bounds(0, 30, 837, 466) | ClipChildren;

inline constexpr Style kHelpPanel = Bounds(10, 502, 817, 1) | Background(kDivider);
inline constexpr Style kHelpIcon = Bounds(14, 514, 26, 26) | Picture(art::kHelp);
inline constexpr Style kHelpLine =
    Bounds(50, 517, 777, 96) | TextSize(kSizeSmall) | TextColor(kTextMuted) | TextVerticalAlign(Align::kStart);

inline constexpr Style kBottomBar = Bounds(0, 704, 1024, 32) | RowLayout(RowMode::kRightToLeft);
inline constexpr Style kBottomButton = kBarButton | Size(190, 32) | TextAlign(Align::kCenter);
inline constexpr Style kBottomDivider = Size(1, 32) | Background(kDivider);

inline constexpr Style kFaqCard = Bounds(714, 596, 300, 100) | Background(kRaised);
inline constexpr Style kFaqPicture = Bounds(10, 10, 81, 81) | Picture(art::kFaq);
inline constexpr Style kFaqText = kBodyText | Bounds(101, 10, 190, 81);

}  // namespace zorv::gui::themes::advanced
