// The named colours (ARGB) and text sizes of the graphical setup: a dark slate ground, panels a step lighter, one teal
// accent for focus and selection, amber and red only where the user must take care.
#pragma once

#include <cstdint>

namespace zorv::gui::palette {

// As a state colour, kClear means "keep the colour that is there".
inline constexpr uint32_t kClear = 0x00000000;

// Surfaces, from the deepest to the highest. Every text colour below is legible on each of them.
inline constexpr uint32_t kField = 0xFF0C1117;      // Wells: edit boxes, drop-downs, charts, tracks.
inline constexpr uint32_t kGround = 0xFF121921;     // The screen.
inline constexpr uint32_t kPanel = 0xFF1B2530;      // Bars, side panels, cards and dialogs.
inline constexpr uint32_t kRaised = 0xFF283543;     // Buttons, open lists, the row under the pointer.
inline constexpr uint32_t kSelection = 0xFF11474A;  // The focused row, the current tab.

// Laid over the page behind a dialog.
inline constexpr uint32_t kScrim = 0xB405080C;

// Strokes.
inline constexpr uint32_t kDivider = 0xFF324151;  // Separators and grid lines, which carry no meaning.
inline constexpr uint32_t kOutline = 0xFF64788D;  // The edge of something that can be operated.

// The accent. Text on a kAccent or kAccentBright fill is kOnAccent.
inline constexpr uint32_t kAccent = 0xFF2DD4BF;
inline constexpr uint32_t kAccentBright = 0xFF86EFE0;  // Focused and under the pointer.
inline constexpr uint32_t kOnAccent = 0xFF04201D;

// Text.
inline constexpr uint32_t kText = 0xFFE6EDF3;
inline constexpr uint32_t kTextBright = 0xFFFFFFFF;  // Titles, the focused row.
inline constexpr uint32_t kTextMuted = 0xFFACBAC8;   // Help, captions, units.
inline constexpr uint32_t kTextGrayed = 0xFF8291A1;

// Warnings.
inline constexpr uint32_t kWarning = 0xFFFBBF24;
inline constexpr uint32_t kError = 0xFFFF9088;
inline constexpr uint32_t kProgress = 0xFFF08040;  // Work under way that must not be interrupted.

// Text sizes in pixels of the 1024 x 768 reference screen.
inline constexpr int kSizeCaption = 12;  // Units, the version line, chart scales.
inline constexpr int kSizeSmall = 13;    // Bars, side panels, help.
inline constexpr int kSizeBody = 14;     // Rows, values, buttons, dialog text.
inline constexpr int kSizeHeading = 16;  // Tabs, subtitles, panel titles.
inline constexpr int kSizeTitle = 18;    // Dialog and page titles.
inline constexpr int kSizeDisplay = 32;  // The clock and large readings.

}  // namespace zorv::gui::palette
