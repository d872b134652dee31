// The look and layout of the dialogs: message, select, progress, edit and password boxes, and the lists of changes.
#pragma once

#include "themes/controls.h"

namespace zorv::gui::themes::dialog {

// Places the parts of each dialog by fixed coordinates on the 1024-wide reference screen, with
// looks taken from the shared controls. Dialogs are layered: the dimmer covers the page, the band
// lies over it, and title, text and buttons go on the band. The styles named Band after a dialog
// hold only a height and need the remaining bounds from elsewhere, such as kBand. Positions are
// not computed from one another, so moving a band or resizing a text means checking its neighbours
// by hand.
inline constexpr Style kWholeScreen = Bounds(0, 0, 1024, 786);
inline constexpr Style kDimmer = kWholeScreen | Background(kScrim);
// Spans 229 to 579. The message buttons at 534 are 35 high and end at 569, which leaves 10 pixels
// below them.
inline constexpr Style kBand = Bounds(0, 229, 1024, 350) | Background(kPanel);
// Gives no place or width; these must be added where the edge is drawn.
inline constexpr Style kBandEdge = Height(2) | Background(kAccent);

inline constexpr Style kTitle = TextSize(kSizeTitle) | TextColor(kTextBright) | Height(32);
// Text starts at the top of its box, so a short message stays close under the title.
inline constexpr Style kParagraph = kBodyText | TextVerticalAlign(Align::kStart);

inline constexpr Style kMessageTitle = kTitle | At(225, 241) | Width(600);
// Ends at 279 + 252 = 531, just above the buttons at 534.
inline constexpr Style kMessageText = kParagraph | Bounds(225, 279, 600, 252);
inline constexpr Style kFirstButton = kPushButton | At(520, 534);
inline constexpr Style kSecondButton = kPushButton | At(660, 534);
inline constexpr Style kOnlyButton = kPushButton | At(480, 534);

// From the band's top at 229 this reaches 698, enough for the buttons that end at 654 + 35 = 689.
inline constexpr Style kSelectBand = Height(469);
inline constexpr Style kSelectTitle = kTitle | At(256, 241) | Width(512);
inline constexpr Style kSelectPrompt = kParagraph | Bounds(256, 277, 512, 64) | TextColor(kTextMuted);
inline constexpr Style kSelectList = kListBox | Bounds(256, 343, 512, 300) | FitRows(false);
inline constexpr Style kSelectOk = kPushButton | At(498, 654);
// Ends at 638 + 130 = 768, flush with the right edge of the list at 256 + 512.
inline constexpr Style kSelectCancel = kPushButton | At(638, 654);

inline constexpr Style kProgressTitle = kTitle | At(225, 254) | Width(600);
inline constexpr Style kProgressMessage = kParagraph | Bounds(225, 304, 600, 96);
inline constexpr Style kProgressFigure = kBodyText | Bounds(300, 404, 400, 40) | TextAlign(Align::kCenter);
inline constexpr Style kProgressBar = Bounds(300, 450, 400, 30);

inline constexpr Style kEditBand = Height(400);
inline constexpr Style kEditTitle = kTitle | At(222, 241) | Width(512);
inline constexpr Style kEditPrompt = kParagraph | Bounds(222, 279, 512, 190);
inline constexpr Style kEditField = kEditBox | Bounds(222, 475, 522, 30) | TextSize(kSizeHeading);
inline constexpr Style kEditOk = kPushButton | At(470, 526);
inline constexpr Style kEditCancel = kPushButton | At(610, 526);

inline constexpr Style kChangesBand = Height(410);
inline constexpr Style kChangesTitle = kTitle | At(256, 241) | Width(512);
inline constexpr Style kChangesText = kParagraph | Bounds(256, 279, 512, 44);
// Three pixels wider than the text on both sides: 253 = 256 - 3 and 518 = 512 + 6.
inline constexpr Style kChangesList = kListBox | Bounds(253, 326, 518, 240) | FitRows(false);
inline constexpr Style kChangesOk = kPushButton | At(498, 594);
inline constexpr Style kChangesCancel = kPushButton | At(638, 594);

inline constexpr Style kPasswordTitle = kTitle | At(200, 244) | Width(600);
inline constexpr Style kCurrentPassword = At(200, 342);
inline constexpr Style kNewPassword = At(200, 388);
inline constexpr Style kRepeatedPassword = At(200, 434);
// The height equals the step between the rows at 342, 388 and 434, so they touch without
// overlapping. Across, label, gap and field take 250 + 8 + 280 = 538 of the 560.
inline constexpr Style kPasswordRow = Size(560, 46) | TopMargin(8) | HorizontalGap(8);
inline constexpr Style kPasswordLabel = kBodyText | Size(250, 30);
inline constexpr Style kPasswordField = kEditBox | Size(280, 30);
inline constexpr Style kPasswordOk = kPushButton | At(500, 526);
inline constexpr Style kPasswordCancel = kPushButton | At(636, 526);

// Needs a place from its user.
inline constexpr Style kLanguageList = kListBox | Size(250, 300) | FitRows | ReportClose;

// What the screen shows until there is a page.
inline constexpr Style kWaitPage = kWholeScreen | Background(gfx::kBlack);

}  // namespace zorv::gui::themes::dialog
