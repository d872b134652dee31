// The standard looks of the leaf controls. A page adds the place, and whatever it wants otherwise:
//
//   constexpr Style kProfileChoice = themes::kDropDown | At(20, 80) | Width(180);
#pragma once

#include "artwork/controls.h"
#include "gui/framework/widgets/properties.h"
#include "themes/palette.h"

namespace zorv::gui::themes {

using namespace palette;
using namespace style;

// Joins properties with | at compile time into the base looks that the pages build on. A later
// property stands in for an earlier one of the same kind, so a page must append its own place,
// width or colours after the base look, not before it. Looks with ordinary text start from
// kBodyText and so share one size and colour. Where a property takes states, its first argument is
// the look at rest and the braces name what changes under focus, pointer or graying.
inline constexpr Style kBodyText = TextSize(kSizeBody) | TextColor(kText, {.grayed = kTextGrayed});

// A framed button with a centred text, as in dialogs.
inline constexpr Style kPushButton =
    kBodyText | Size(130, 35) | TextAlign(Align::kCenter) | TextVerticalAlign(Align::kCenter) | DrawFill | DrawBorder |
    CornerRadius(4) | TextColor(kText, {.focused = kOnAccent, .hovered = kTextBright, .hoveredFocused = kOnAccent}) |
    FillColor(kRaised, {.focused = kAccent, .grayed = kPanel, .hovered = kDivider, .hoveredFocused = kAccentBright});

// Add AutoCommit on question rows.
inline constexpr Style kEditBox = kBodyText | Size(250, 30);

// Has no size or place of its own: a list needs Bounds or Size from the page, as
// dialog::kSelectList shows.
inline constexpr Style kListBox = kBodyText;

// The same 250 by 30 as kEditBox, so that both kinds of value line up in a column of form rows.
inline constexpr Style kDropDown =
    kBodyText | Size(250, 30) | PaddingX(3) | TextAlign(Align::kStart) | TextX(11) | ArrowWidth(20) | ArrowHeight(20) |
    Picture(art::kDropArrow, {.grayed = art::kDropArrowGrayed, .hovered = art::kDropArrowActive});

// The pointer wins over the focus here: hovered and hoveredFocused name the same picture in both
// sets.
inline constexpr Style kSwitch = Size(110, 30) | TextSize(kSizeSmall) |
                                 OnImage(art::kSwitchOn, {.focused = art::kSwitchOnFocused,
                                                          .grayed = art::kSwitchOnGrayed,
                                                          .hovered = art::kSwitchOnHovered,
                                                          .hoveredFocused = art::kSwitchOnHovered}) |
                                 OffImage(art::kSwitchOff, {.focused = art::kSwitchOffFocused,
                                                            .grayed = art::kSwitchOffGrayed,
                                                            .hovered = art::kSwitchOffHovered,
                                                            .hoveredFocused = art::kSwitchOffHovered});

// For date and time fields.
inline constexpr Style kStepperField = kBodyText | Width(250) | AutoHeight | TextAlign(Align::kStart) | TextX(14) |
                                       FieldWidth(64) | FieldHeight(28) | LeftMargin(12) | TopMargin(2) |
                                       HorizontalGap(8) | VerticalGap(2) |
                                       UpImage(art::kStepUp, {.hovered = art::kStepUpActive}) |
                                       DownImage(art::kStepDown, {.hovered = art::kStepDownActive}) |
                                       SetButtonImage(art::kStepperButton, {.hovered = art::kStepperButtonActive}) |
                                       CancelButtonImage(art::kStepperButton, {.hovered = art::kStepperButtonActive});

// Here the focus wins over the pointer, since hoveredFocused repeats kSelection. At rest kClear
// lets the list's own ground show through. The width is left to the page.
inline constexpr Style kRemovableItem =
    kBodyText | Height(26) | TextX(8) | TextVerticalAlign(Align::kCenter) |
    Background(kClear, {.focused = kSelection, .hovered = kRaised, .hoveredFocused = kSelection}) |
    MarkerIcon(art::kRemoveMark) | ZoneMarkerIcon(art::kRemoveMarkActive);

// Sets no text size, so whoever uses it has to choose one.
inline constexpr Style kClock =
    Size(170, 36) | TextColor(kText, {.focused = kAccent, .hovered = kAccentBright}) | Icon(art::kClockSettings);

// The needle's sweep is the half turn from 180 to 360 degrees.
inline constexpr Style kDial = Size(200, 200) | DialFace(art::kDialFace) | FirstNeedle(art::kDialNeedle) |
                               SecondNeedle(art::kDialHub) | StartAngle(180) | EndAngle(360);

}  // namespace zorv::gui::themes
