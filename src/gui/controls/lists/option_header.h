// The headers that form drivers put before an option's text to colour it, or to show a status in place of a choice:
//
//   [:S,05,R,xxx]Error!           status ('N' for 'S': none now), length, colour letter
//   [:C,03,FFFF0000,FF000000]Hot  length, text colour, background
//
// Fields lie at fixed positions. Digits are upper-case hexadecimal; any other character counts as 0.
#pragma once

#include <cstddef>
#include <optional>

#include "gfx/color.h"
#include "gui/framework/widgets/control_value.h"

namespace zorv::gui {

struct ColoredOption {
  // Points into the option's text.
  TextView text;
  gfx::Color color = 0;
  gfx::Color background = 0;
};

std::optional<ColoredOption> ParseColorHeader(TextView option);

// The status that the last of exactly three options asks to show.
std::optional<ColoredOption> ParseStatus(const OptionListRecord& list);

// The options that can be chosen: all but a status header, whether it shows a status or not.
size_t CountChoices(const OptionListRecord& list);

}  // namespace zorv::gui
