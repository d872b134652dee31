#include "textui/text_metrics.h"

#include <algorithm>
#include <array>

#include "engine/hii/glyphs.h"
#include "uefi/text_output.h"

namespace zorv::textui {
namespace {

constexpr TextView kEscapeStart = u"\x1B[";
constexpr size_t kMaxEscapeParameters = 8;
constexpr uint8_t kForegroundCodeBase = 30;
constexpr uint8_t kBackgroundCodeBase = 40;
constexpr Attribute kBright = 0x08;

// Escapes number their colours red first, UEFI blue first. An unknown code is black.
Attribute ColorIndex(uint8_t code, uint8_t base) {
  static constexpr std::array<Attribute, 8> kIndexes = {0, 4, 2, 6, 1, 5, 3, 7};
  const size_t position = static_cast<uint8_t>(code - base);
  return position < kIndexes.size() ? kIndexes[position] : kBlack;
}

int CharacterWidth(char16_t character) { return TextWidth({&character, 1}); }

void UpdateCarriedEscape(TextView line, TextView& carried) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (const auto escape = ParseColorEscape(line.substr(i))) carried = line.substr(i, escape->length);
  }
}

// Takes the first output line off a source line, and the blank at which it broke.
TextView TakeWrappedLine(TextView& source, int width) {
  size_t length = GetBreakPosition(source, width);
  size_t dropped = 0;
  if (length < source.size()) {
    const size_t blank = source.substr(0, length).rfind(u' ');
    if (blank != TextView::npos && blank > 0) {
      length = blank;
      dropped = 1;
    } else if (length == 0) {
      const auto escape = ParseColorEscape(source);
      length = escape ? escape->length : 1;
    }
  }
  const TextView line = source.substr(0, length);
  source.remove_prefix(length + dropped);
  return line;
}

}  // namespace

int TextWidth(TextView text) {
  return static_cast<int>(engine::GetStringDisplayWidth(text) / engine::kDisplayWidthPerCell);
}

int DrawnWidth(TextView text) {
  int width = 0;
  while (!text.empty()) {
    const auto escape = ParseColorEscape(text);
    if (!escape && text[0] != efi::kNarrowChar && text[0] != efi::kWideChar) width += IsWideGlyph(text[0]) ? 2 : 1;
    text.remove_prefix(escape ? escape->length : 1);
  }
  return width;
}

bool IsWideGlyph(char16_t character) { return CharacterWidth(character) == 2; }

size_t GetCharsForWidth(TextView text, int width) {
  size_t count = 0;
  while (count < text.size() && (width -= CharacterWidth(text[count])) >= 0) ++count;
  return count;
}

size_t GetBreakPosition(TextView text, int width) {
  const size_t fitting = GetCharsForWidth(text, width);
  const size_t start = text.substr(0, fitting).rfind(kEscapeStart[0]);
  if (start == TextView::npos) return fitting;
  const auto escape = ParseColorEscape(text.substr(start));
  return escape && start + escape->length > fitting ? start : fitting;
}

size_t GetCharsForDrawnWidth(TextView text, int width) {
  size_t length = 0;
  size_t drawn = 0;
  while (length < text.size()) {
    if (const auto escape = ParseColorEscape(text.substr(length))) {
      length += escape->length;
      continue;
    }
    if ((width -= DrawnWidth(text.substr(length, 1))) < 0) return drawn;
    drawn = ++length;
  }
  return length;
}

Text Ellipsize(TextView text, int width, int keptWidth) {
  if (TextWidth(text) <= width) return Text{text};
  return Text{text.substr(0, GetBreakPosition(text, keptWidth))} + u"...";
}

std::vector<TextView> SplitLines(TextView text) {
  std::vector<TextView> lines;
  while (!text.empty()) {
    const size_t length = std::min(text.find_first_of(u"\r\n"), text.size());
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
    if (!text.empty()) text.remove_prefix(text.starts_with(u"\r\n") ? 2 : 1);
  }
  return lines;
}

int WidestLine(TextView text) {
  int widest = 0;
  for (TextView line : SplitLines(text)) widest = std::max(widest, TextWidth(line));
  return widest;
}

std::vector<Text> WrapString(TextView text, int width) {
  std::vector<Text> lines;
  TextView carried;
  for (TextView source : SplitLines(text)) {
    do {
      const TextView line = TakeWrappedLine(source, width);
      Text& wrapped = lines.emplace_back(line.empty() || ParseColorEscape(line) ? TextView{} : carried);
      wrapped += line;
      UpdateCarriedEscape(line, carried);
    } while (!source.empty());
  }
  return lines;
}

Attribute ColorEscape::ApplyTo(Attribute attribute) const {
  if (background) attribute = (attribute & kForegroundMask) | ColorIndex(*background, kBackgroundCodeBase) << 4;
  if (foreground) attribute = (attribute & kBackgroundMask) | ColorIndex(*foreground, kForegroundCodeBase);
  if (intensity) attribute = (attribute & ~kBright) | (*intensity ? kBright : 0);
  return attribute;
}

std::optional<ColorEscape> ParseColorEscape(TextView text) {
  if (!text.starts_with(kEscapeStart)) return std::nullopt;
  const TextView rest = text.substr(kEscapeStart.size(), kMaxEscapeParameters + 1);
  const size_t end = rest.find(u'm');
  if (end == TextView::npos) return std::nullopt;

  ColorEscape escape;
  escape.length = kEscapeStart.size() + end + 1;
  std::optional<uint8_t> number;
  int separators = 0;
  for (char16_t character : rest.substr(0, end)) {
    if (character != u';') {
      number = static_cast<uint8_t>(number.value_or(0) * 10 + (character - u'0'));
    } else if (++separators <= 2) {
      (separators == 1 ? escape.intensity : escape.foreground) = number;
      number.reset();
    }
  }
  escape.background = number;
  return escape;
}

}  // namespace zorv::textui
