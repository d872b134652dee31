// The look and layout of QxMode: cards in three columns, between the header and the footer of Advanced Mode.
#pragma once

#include "artwork/qx_mode.h"
#include "gui/framework/images/fonts.h"
#include "themes/advanced_mode.h"
#include "themes/boot_pages.h"

namespace zorv::gui::themes::qx {

// The arrows and Tab all go round the page's controls.
inline constexpr Style kPage = advanced::kFrame | Navigation(PageNavigationMode::kAllCycle) | RefreshTicks(10);
inline constexpr Style kHeaderBand = advanced::kHeaderBand | Height(80);
inline constexpr Style kTopCorner = Bounds(654, 0, 370, 80);
inline constexpr Style kBottomCorner = Bounds(0, 688, 370, 80);
inline constexpr Style kClock = themes::kClock | At(18, 41);
inline constexpr Style kLanguageButton = advanced::kLanguageShortcut | At(208, 43);

inline constexpr Style kDefaultButton = advanced::kBottomButton | Bounds(336, 704, 150, 32);
inline constexpr Style kSaveButton = advanced::kBottomButton | Bounds(486, 704, 188, 32);
inline constexpr Style kAdvancedModeButton = advanced::kBottomButton | Bounds(674, 704, 188, 32);
inline constexpr Style kFaqButton = advanced::kBottomButton | Bounds(862, 704, 155, 32);

// A rounded area. Like every frame, it is drawn 3 pixels inside its bounds.
constexpr Style Plate(Color color) { return DrawFill | CornerRadius(6) | FillColor(color, {.hovered = color}); }

inline constexpr Style kCaption = TextSize(kSizeCaption) | TextColor(kTextMuted);
inline constexpr Style kFact = TextSize(kSizeSmall) | TextColor(kText);
inline constexpr Style kReading = TextSize(24) | TextColor(kTextBright);
inline constexpr Style kRule = Height(1) | Background(kRaised);

// A card is given by its visible edges, and places what is on it.
struct Card {
  static constexpr int kPadding = 12;

  int x, y, width, height;

  constexpr Style plate() const { return Plate(kPanel) | Bounds(x - 3, y - 3, width + 6, height + 6); }
  constexpr Style icon() const { return Bounds(x + kPadding, y + 9, 18, 18); }
  constexpr Style title() const {
    return Bounds(x + 37, y + 6, width - 37 - kPadding, 24) | TextSize(kSizeBody) | Font(&kHeadingFont) |
           TextColor(kTextBright);
  }
  constexpr Style Place(int left, int top, int partWidth, int partHeight) const {
    return Bounds(x + left, y + top, partWidth, partHeight);
  }
  // From the left padding to the right one.
  constexpr Style Across(int top, int partHeight) const {
    return Place(kPadding, top, width - 2 * kPadding, partHeight);
  }
};

inline constexpr Card kInformationCard{10, 88, 268, 128};
inline constexpr Style kModelLine = kFact | kInformationCard.Across(32, 18) | TextColor(kTextBright);
inline constexpr Style kProcessorLine = kFact | kInformationCard.Across(50, 36);
inline constexpr Style kSpeedLine = kFact | kInformationCard.Across(86, 18);
inline constexpr Style kMemoryLine = kFact | kInformationCard.Across(104, 18);

inline constexpr Card kTemperatureCard{286, 88, 224, 128};
inline constexpr Style kHistoryGraph = kTemperatureCard.Across(36, 80) | Picture(art::kHistoryGrid);
inline constexpr Style kTemperatureReading =
    kReading | kTemperatureCard.Place(22, 40, 180, 44) | TextSize(kSizeDisplay);

inline constexpr Card kVoltageCard{518, 88, 204, 128};
inline constexpr Style kVoltageTitle = kCaption | kVoltageCard.Across(8, 18) | Width(188);
inline constexpr Style kVoltageReading = kReading | kVoltageCard.Across(25, 34);
inline constexpr Style kVoltageRule = kVoltageCard.Across(64, 1) | kRule;
inline constexpr Style kBoardTemperatureTitle = kCaption | kVoltageCard.Across(71, 18) | Width(188);
inline constexpr Style kBoardTemperatureReading = kReading | kVoltageCard.Across(88, 34);

// The rows of these two cards have a rule above each, and room for two lines of text.
inline constexpr Card kMemoryCard{10, 224, 352, 116};
inline constexpr Card kStorageCard{370, 224, 352, 216};
constexpr Style RowRule(const Card& card, int row) { return card.Across(35 + 36 * row, 1) | kRule; }
constexpr Style RowText(const Card& card, int row) { return kFact | card.Across(35 + 36 * row, 36); }

inline constexpr Card kProfileCard{10, 348, 352, 92};
inline constexpr Style kProfileChoice =
    kDropDown | kProfileCard.Place(9, 41, 140, 34) | FillColor(kField, {.focused = kSelection});
inline constexpr Style kProfileName = kFact | kProfileCard.Place(158, 39, 182, 38);

inline constexpr Card kFansCard{10, 448, 352, 244};
inline constexpr int kFanRowPitch = 102;
constexpr Style FanWell(int row) { return Plate(kField) | kFansCard.Place(9, 33 + kFanRowPitch * row, 334, 100); }
constexpr Style FanPicture(int row) { return kFansCard.Place(36, 59 + kFanRowPitch * row, 48, 48); }
constexpr Style FanName(int row) { return kCaption | kFansCard.Place(108, 56 + kFanRowPitch * row, 220, 18); }
constexpr Style FanSpeed(int row) { return kReading | kFansCard.Place(108, 74 + kFanRowPitch * row, 220, 34); }

inline constexpr Card kFanChartCard{370, 448, 352, 244};
inline constexpr int kFanChartMargin = 4;
inline constexpr Style kFanChart = kFanChartCard.Place(52, 36, 288, 144) | Picture(art::kFanCurveGrid) |
                                   GraphMarginX(kFanChartMargin) | GraphMarginY(kFanChartMargin);
// The scales have marks at 0, 50 and 100.
constexpr Style DutyMark(int mark) {
  return kCaption | kFanChartCard.Place(4, 164 - 64 * mark, 42, 16) | TextAlign(Align::kEnd);
}
constexpr Style TemperatureMark(int mark) {
  constexpr Align kAligned[] = {Align::kStart, Align::kCenter, Align::kEnd};
  return kCaption | kFanChartCard.Place(52 + 96 * mark, 181, 96, 16) | TextAlign(kAligned[mark]);
}
inline constexpr Style kCardButton = kPushButton | TextSize(kSizeSmall);
inline constexpr Style kFanControlButton = kCardButton | kFanChartCard.Place(9, 201, 334, 36);

// The card lies in a panel of its own, to be hidden as a whole.
inline constexpr Style kTuningPanel = Bounds(727, 85, 290, 226);
inline constexpr Card kTuningCard{3, 3, 284, 220};
inline constexpr Style kTuningText = kCaption | kTuningCard.Across(31, 52) | TextVerticalAlign(Align::kStart);
constexpr Style RatingName(int row) { return kCaption | kTuningCard.Place(12, 84 + 30 * row, 136, 18); }
inline constexpr Style kRatings = kTuningCard.Place(12, 84, 130, 90);
inline constexpr Style kGauge = kTuningCard.Place(156, 84, 116, 88);
inline constexpr Style kProfileButton = kTuningCard.Place(72, 178, 140, 32) | TextSize(kSizeBody) |
                                        Font(&kHeadingFont) | TextAlign(Align::kCenter) |
                                        TextVerticalAlign(Align::kCenter) |
                                        Picture(art::kProfilePill, {.focused = art::kProfilePillFocused,
                                                                    .hovered = art::kProfilePillHovered,
                                                                    .hoveredFocused = art::kProfilePillFocused});
inline constexpr Style kPreviousProfile = kTuningCard.Place(42, 178, 30, 32) | ReportWhenNotFocusable |
                                          Picture(art::kPreviousProfile, {.hovered = art::kPreviousProfileHovered});
inline constexpr Style kNextProfile = kTuningCard.Place(212, 178, 30, 32) | ReportWhenNotFocusable |
                                      Picture(art::kNextProfile, {.hovered = art::kNextProfileHovered});

// By profile number.
inline constexpr Color kProfileColors[] = {0xFF6CE55A, 0xFFFFFFFF, 0xFFFF0037, 0xFF1CECFE};

// The boot priority card takes the tuning card's place as well when it is switched to show all.
inline constexpr Card kBootCard{730, 316, 284, 376};
inline constexpr Card kTallBootCard{730, 88, 284, 604};
constexpr Style BootTitle(const Card& card) { return card.title() | Width(136); }
constexpr Style SwitchAllButton(const Card& card) {
  return kCardButton | card.Place(171, 4, 104, 30) | TextSize(kSizeCaption);
}
constexpr Style BootHint(const Card& card, int line) { return kCaption | card.Across(34 + 16 * line, 17); }
constexpr Style BootBar(const Card& card) {
  return card.Place(9, 70, 277, card.height - 131) | Orientation(Axis::kVertical);
}
inline constexpr Style kBootBarItem = boot::kBootItem | Size(266, 49) | TextSize(kSizeSmall);
inline constexpr Style kBootMenuButton = kCardButton | kBootCard.Place(9, 333, 266, 36);

}  // namespace zorv::gui::themes::qx
