// The look and layout of the W-Fan page and its chart.
#pragma once

#include "artwork/fan.h"
#include "gui/framework/images/fonts.h"
#include "themes/controls.h"

namespace zorv::gui::themes::fan {

// Places the page as a dimmer and a band with a column of fan buttons on the left and, on the
// right, the chosen fan's name and switches, the chart, a slider and the closing buttons.
// FanButtonStyle and StopStyle compute the look of one repeated item from its index and whether it
// is the chosen one, so a change of choice means asking for the styles of both the old and the new
// item. Buttons and stops count their coordinates from their column or slider, while the chart's
// constants are split between layout units and screen pixels.
inline constexpr Style kWholePage = Bounds(0, 0, 1024, 768);
inline constexpr Style kDimmer = kWholePage | Background(kScrim);
inline constexpr Style kBand = Bounds(0, 80, 1024, 624) | Background(kPanel);
inline constexpr Style kBandEdge = Bounds(0, 80, 1024, 2) | Background(kAccent);
inline constexpr Style kTitle = Bounds(104, 98, 816, 30) | TextSize(kSizeTitle) | TextColor(kTextBright);
inline constexpr Style kDescription =
    Bounds(104, 132, 816, 62) | TextSize(kSizeSmall) | TextColor(kTextMuted) | TextVerticalAlign(Align::kStart);

// Starts at 101, three pixels left of the title at 104, to make up for the frame inset of its
// buttons.
inline constexpr Style kFanColumn = Bounds(101, 197, 170, 332) | Navigation(PageNavigationMode::kPassAtEnds);
inline constexpr Style kOptimizeAll = kPushButton | Bounds(0, 0, 170, 36);
// Sits between the first button, which ends at 36, and the fan buttons, which start at 54. Its 164
// pixels match the drawn width of a framed 170-pixel button.
inline constexpr Style kFanListRule = Bounds(3, 45, 164, 1) | Background(kDivider);
inline constexpr Style kColumnDivider = Bounds(282, 200, 1, 484) | Background(kDivider);

// Buttons follow each other without a gap: index 2 gives 54 + 80 = 134 and ends at 174, where
// index 3 starts. The resting border takes the colour of the fill, so no outline shows and the
// list reads as rows. The cast keeps the sum in int, as Bounds is given elsewhere.
constexpr Style FanButtonStyle(size_t index, bool current) {
  return kPushButton | Bounds(0, 54 + 40 * static_cast<int>(index), 170, 40) |
         TextColor(current ? kTextBright : kTextMuted) | FillColor(current ? kSelection : kPanel) |
         BorderColor(current ? kSelection : kPanel);
}

inline constexpr Style kFanName =
    Bounds(298, 197, 250, 32) | TextSize(kSizeHeading) | Font(&kHeadingFont) | TextColor(kTextBright);
// Shares its middle line with the label: 199 + 14 and 197 + 16 are both 213.
inline constexpr Style kFanOffBox =
    Bounds(556, 199, 28, 28) |
    Picture(art::kFanOffClear,
            {.focused = art::kFanOffFocus, .hovered = art::kFanOffTicked, .hoveredFocused = art::kFanOffTickedHovered});
inline constexpr Style kFanOffLabel = kBodyText | Bounds(589, 197, 216, 32);
// 112 of 255, or about 44 percent.
inline constexpr uint8_t kGrayedAlpha = 0x70;

// The value that is on stands for DC, the right-hand word. Neither mode is "off", so both get the same thumb.
inline constexpr Style kTypeSwitch = kSwitch | At(813, 198) | SwitchText(SwitchTexts::kPwmDc) | OnAtRight |
                                     OnImage(art::kFanTypeDc, {.focused = art::kFanTypeDcFocused,
                                                               .grayed = art::kSwitchOffGrayed,
                                                               .hovered = art::kFanTypeDcHovered,
                                                               .hoveredFocused = art::kFanTypeDcHovered}) |
                                     OffImage(art::kSwitchOn, {.focused = art::kSwitchOnFocused,
                                                               .grayed = art::kSwitchOnGrayed,
                                                               .hovered = art::kSwitchOnHovered,
                                                               .hoveredFocused = art::kSwitchOnHovered});

// Ends at 298 + 622 = 920, as do the title and the description.
inline constexpr Style kChart = Bounds(298, 233, 622, 300);
inline constexpr Style kKeyHint =
    Bounds(298, 536, 622, 24) | TextSize(kSizeCaption) | TextColor(kTextMuted) | TextAlign(Align::kCenter);

// Room for five stops: 5 * 126 = 630. A different number of stops needs a new width here and a new
// kSliderTrack.
inline constexpr Style kSlider = Bounds(294, 566, 630, 66) | Navigation(PageNavigationMode::kRowPassBoth);
// Runs from the middle of the first stop, 294 + 63 = 357, to the middle of the fifth, 294 + 504 +
// 63 = 861.
inline constexpr Style kSliderTrack = Bounds(357, 586, 504, 4) | Background(kDivider);

// The chosen stop shows the thumb and the others a tick, so the slider has no separate thumb to
// move. Index 4 starts at 504 and ends at 630, the slider's right edge; a higher index would fall
// outside. The label stands at the bottom of the stop.
constexpr Style StopStyle(size_t index, bool chosen) {
  const uint16_t mark = chosen ? art::kSliderThumb : art::kSliderTick;
  const uint16_t lit = chosen ? art::kSliderThumbLit : art::kSliderTickLit;
  // An unchosen stop has no grayed picture of its own and keeps the ordinary tick.
  const uint16_t grayed = chosen ? art::kSliderThumbGrayed : art::kSliderTick;
  // These state lists go by position: focused, grayed, hovered, hoveredFocused. Swapping two
  // entries still compiles.
  return Bounds(126 * static_cast<int>(index), 0, 126, 66) | TextSize(kSizeSmall) | TextAlign(Align::kCenter) |
         TextVerticalAlign(Align::kEnd) | Picture(mark, {lit, grayed, lit, lit}) |
         TextColor(chosen ? kAccent : kTextMuted, {kTextBright, kTextGrayed, kTextBright, kTextBright});
}

inline constexpr Style kUndo = kPushButton | Bounds(295, 651, 150, 36);
inline constexpr Style kApply = kPushButton | Bounds(613, 651, 150, 36);
// The bounds end at 923, so the drawn frame meets the chart's edge at 920.
inline constexpr Style kExit = kPushButton | Bounds(773, 651, 150, 36);

namespace chart {

// Within kChart.
inline constexpr Rect kPlot = Rect::At(70, 20, 495, 246);
inline constexpr float kPanelRadius = 6;
inline constexpr Color kEditablePanel = kField;
inline constexpr Color kInactivePanel = kGround;

// In degrees and percent.
inline constexpr uint32_t kGridStep = 10;
// Twice kGridStep, so every second grid line falls on a step of the scale. Keep it a multiple, or
// the figures miss the lines.
inline constexpr uint32_t kScaleStep = 20;
inline constexpr Color kGrid = 0xFF1F2A36;
inline constexpr Color kAxis = kOutline;
inline constexpr int kScaleGap = 14;
inline constexpr int kScaleDrop = 22;

inline constexpr Color kCurve = kAccent;
inline constexpr Color kInactiveCurve = kOutline;
inline constexpr Color kSavedCurve = kTextGrayed;
inline constexpr float kCurveWidth = 2;
// 36 of 255, about 14 percent, so that the grid stays visible through the area.
inline constexpr uint8_t kAreaAlpha = 0x24;

// In screen pixels.
inline constexpr int kPointRadius = 6;
inline constexpr int kPointReach = 11;
// Seven pixels beyond the point's radius of 6, which leaves a ring around it.
inline constexpr int kHaloRadius = 13;
inline constexpr uint8_t kHaloAlpha = 0x40;
inline constexpr int kReadingWidth = 140;

}  // namespace chart
}  // namespace zorv::gui::themes::fan
