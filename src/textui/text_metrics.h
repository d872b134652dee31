// Measuring, cutting and wrapping text in cells. Widths come from the HII font: a wide glyph takes two cells.
#pragma once

#include <optional>
#include <vector>

#include "base/text.h"
#include "textui/cells.h"

namespace zorv::textui {

// Counts the characters of a colour escape like any others.
int TextWidth(TextView text);
// The cells that drawing the text takes, which escapes do not.
int DrawnWidth(TextView text);
bool IsWideGlyph(char16_t character);
// The number of leading characters that fit.
size_t GetCharsForWidth(TextView text, int width);
inline TextView CutToWidth(TextView text, int width) { return text.substr(0, GetCharsForWidth(text, width)); }
// Where to break a line: like GetCharsForWidth, but never inside an escape.
size_t GetBreakPosition(TextView text, int width);
// The number of leading characters that drawing puts into `width` cells, escapes taking none. Never ends inside an
// escape, and an escape met where the cells run out goes with the text after it, which it colours.
size_t GetCharsForDrawnWidth(TextView text, int width);
// The text itself when it fits `width`, else as much as fits `keptWidth` followed by "...".
Text Ellipsize(TextView text, int width, int keptWidth);
inline Text Ellipsize(TextView text, int width) { return Ellipsize(text, width, width - 3); }

// Lines end at LF, CR or CR LF. A break at the very end starts no further line.
std::vector<TextView> SplitLines(TextView text);
int WidestLine(TextView text);

// Breaks at blanks where it can. A colour set in one line is repeated at the start of those after it.
std::vector<Text> WrapString(TextView text, int width);

// ESC [ intensity ; foreground ; background m, where a number left out keeps that part of the attribute.
struct ColorEscape {
  Attribute ApplyTo(Attribute attribute) const;

  size_t length = 0;
  std::optional<uint8_t> intensity;
  std::optional<uint8_t> foreground;
  std::optional<uint8_t> background;
};

// The escape at the start of the text.
std::optional<ColorEscape> ParseColorEscape(TextView text);

}  // namespace zorv::textui
