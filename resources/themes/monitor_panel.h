// The look and layout of the hardware-monitor panel.
#pragma once

#include "artwork/advanced_mode.h"
#include "themes/controls.h"

namespace zorv::gui::themes::monitor {

// Describes a narrow panel at the right of the screen that refreshes itself and lists readings
// under group titles. The list flows its items from left to right and downwards, and the two
// widths here decide whether a reading takes a whole line or half of one.
inline constexpr int kFullWidth = 168;
inline constexpr int kHalfWidth = kFullWidth / 2;

inline constexpr Style kMonitorPanel = Bounds(844, 111, 180, 589) | Background(kPanel) | RefreshTicks(2);
// With no horizontal gap, two halves of 84 fill exactly 168; any gap would break the pairs.
inline constexpr Style kList =
    Bounds(0, 0, 180, 589) | LeftMargin(11) | TopMargin(4) | HorizontalGap(0) | VerticalGap(7);

inline constexpr Style kTitleRow = Size(kFullWidth, 40);
inline constexpr Style kIcon = Bounds(0, 11, 18, 18) | Picture(art::kMonitor);
inline constexpr Style kTitle = Bounds(25, 0, kFullWidth - 25, 40) | TextSize(kSizeBody) | TextColor(kTextBright);

inline constexpr Style kSeparator = Size(158, 1) | Background(kDivider);
inline constexpr Style kGroupTitle = Size(kFullWidth, 30) | TextSize(kSizeHeading) | TextColor(kAccent);

// Needs kFullWidth or kHalfWidth added. Label and value take 18 + 22 = 40 of the height.
inline constexpr Style kReading = Height(46);
inline constexpr Style kReadingLabel = At(0, 0) | Height(18) | TextSize(kSizeCaption) | TextColor(kTextMuted);
inline constexpr Style kReadingValue = At(0, 18) | Height(22) | TextSize(kSizeBody) | TextColor(kTextBright);

}  // namespace zorv::gui::themes::monitor
