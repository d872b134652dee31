// The look and layout of a form in Advanced Mode and of its rows.
#pragma once

#include "artwork/advanced_mode.h"
#include "themes/controls.h"

namespace zorv::gui::themes::form {

// Sets out a form as a stack of rows, each a prompt followed by a value. Rows bring the margins
// and gaps, and the styles of their contents bring widths that are matched so that values start in
// one column. Heights hang on kLineHeight, while texts may grow beyond it and their row grows
// along. The value styles reuse the shared controls, so a change there shows in each form.
inline constexpr Style kFormPage = Bounds(0, 0, 837, 466) | Background(kGround);
// Reaches the page's right edge, 10 + 827 = 837, and leaves 5 pixels at the top and bottom.
inline constexpr Style kFormBody = Bounds(10, 5, 827, 456);

inline constexpr int kLineHeight = 30;

// An ordinary question uses 24 + 500 + 16 + 250 = 790 of the 816 pixels, so values start at 540.
inline constexpr Style kRow = Width(816) | AutoHeight | LeftMargin(24) | HorizontalGap(16);
inline constexpr Style kQuestionRow =
    kRow | TopMargin(5) | Background(kClear, {.focused = kSelection, .hovered = kPanel});
// The arrow stands in the margin: 6 + 16 + 2 = 24, so the text after it starts level with ordinary
// prompts.
inline constexpr Style kReferenceRow = kQuestionRow | LeftMargin(6) | HorizontalGap(2);
inline constexpr Style kTextRow = kRow | TopMargin(1);
inline constexpr Style kBackRow = kReferenceRow;

// The minimum keeps an empty text one line high, so that its row does not collapse.
inline constexpr Style kRowText = kBodyText | AutoHeight | MinimumHeight(kLineHeight);
inline constexpr Style kPrompt = kRowText | Width(500);
// Names the accent for the grayed state too, so a subtitle does not fade.
inline constexpr Style kSubtitle = kRowText | Width(550) | TextColor(kAccent, {.grayed = kAccent});
inline constexpr Style kTextPrompt = kPrompt | TextColor(kTextMuted, {.grayed = kTextGrayed});
inline constexpr Style kTextValue = kRowText | Width(250);
inline constexpr Style kInformationPrompt = kTextPrompt | Width(300);
// 300 + 450 equals the 500 + 250 of a question, so the row ends at the same place while the value
// gets more room.
inline constexpr Style kInformationValue = kTextValue | Width(450);
inline constexpr Style kSeparator = Size(750, 10) | TextColor(kDivider);

inline constexpr Style kPromptButton = kBodyText | Size(700, kLineHeight) | TextAlign(Align::kStart) |
                                       TextVerticalAlign(Align::kCenter) |
                                       TextColor(kText, {.focused = kTextBright, .hovered = kTextBright});
inline constexpr Style kReferenceArrow =
    Size(16, kLineHeight) | Picture(art::kReferenceArrow, {.grayed = art::kReferenceArrowGrayed});
inline constexpr Style kBackArrow = Size(16, kLineHeight) | Picture(art::kBackArrow);
inline constexpr Style kBackButton =
    kPromptButton | Width(736) | TextColor(kTextMuted, {.focused = kTextBright, .hovered = kTextBright});

// Live readouts take their room from the prompt, so that the values stay in one column.
inline constexpr Style kReadout = Size(64, kLineHeight) | TextSize(kSizeSmall) | TextColor(kAccent);
inline constexpr Style kVoltageReadout = kReadout | Picture(art::kReadout);
// Any channel other than 0 or 1 gets the general picture.
constexpr Style ChannelReadout(int channel) {
  return kReadout | Picture(channel == 0   ? art::kChannelAReadout
                            : channel == 1 ? art::kChannelBReadout
                                           : art::kReadout);
}
// Each readout costs 80 pixels, its width of 64 and one gap of 16. With two, the prompt is 340
// wide, and 340 + 2 * 80 gives back the 500. More than six would make the width negative. The
// numbers repeat those of kReadout and kRow and must change with them.
constexpr Style PromptBeside(int readouts) { return kPrompt | Width(500 - readouts * (64 + 16)); }

inline constexpr Style kOptionValue = kDropDown;
inline constexpr Style kCheckBoxValue = kSwitch | Height(kLineHeight);
inline constexpr Style kEditValue = kEditBox | AutoCommit;
inline constexpr Style kDateTimeValue = kStepperField;

}  // namespace zorv::gui::themes::form
