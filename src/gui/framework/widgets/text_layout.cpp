#include "gui/framework/widgets/text_layout.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/utf8.h"
#include "gfx/canvas.h"
#include "gfx/font.h"

namespace zorv::gui {
namespace {

constexpr unsigned kFirstColorCode = 30;
// The red of code 42 warns of a sensor's reading, and is light enough to be read on a panel: 4.9:1 there and 5.6:1 on
// the ground, where a purer red (0xFFFF1010) would fall short of the 4.5:1 that text needs, at 3.9:1 and 4.49:1.
constexpr std::array<gfx::Color, 16> kEscapeColors{
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF5555, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};
// String packages hold the escape either as the character or spelled out.
constexpr std::array<TextView, 2> kEscapeOpenings{u"\x1b[", u"\\x1b["};
constexpr size_t kMaxEscapeDigits = 8;

struct Escape {
  size_t length = 0;
  std::optional<gfx::Color> color;
};

// Of "intensity;foreground;background", only the foreground counts.
std::optional<gfx::Color> ColorOf(TextView numbers) {
  const size_t separator = numbers.find(u';');
  if (separator == TextView::npos) return std::nullopt;
  numbers.remove_prefix(separator + 1);
  numbers = numbers.substr(0, numbers.find(u';'));
  if (numbers.empty()) return std::nullopt;
  unsigned code = 0;
  for (const char16_t digit : numbers) code = code * 10 + static_cast<unsigned>(digit - u'0');
  const unsigned index = code - kFirstColorCode;
  return kEscapeColors[index < kEscapeColors.size() ? index : 0];
}

std::optional<Escape> ParseEscape(TextView text) {
  for (const TextView opening : kEscapeOpenings) {
    if (!text.starts_with(opening)) continue;
    const TextView rest = text.substr(opening.size());
    const size_t end = rest.find_first_not_of(u"0123456789;");
    if (end == TextView::npos || rest[end] != u'm') return std::nullopt;
    return Escape{opening.size() + end + 1, ColorOf(rest.substr(0, std::min(end, kMaxEscapeDigits)))};
  }
  return std::nullopt;
}

bool IsSpace(char32_t character) { return character <= u' '; }

// Chinese and Japanese have no spaces: a line may start at any kana or ideograph, though not at a punctuation mark.
bool StartsWord(char32_t character) {
  constexpr char32_t kFirstKana = 0x3041, kLongVowelMark = 0x30FC, kLastIdeograph = 0x9FFF;
  return character >= kFirstKana && character <= kLastIdeograph && character != kLongVowelMark;
}

char32_t Printable(char32_t character) { return IsSpace(character) ? u' ' : character; }

}  // namespace

size_t FitLine(TextView text, gfx::Font& font, int width) {
  text = text.substr(0, text.find(u'\n'));
  gfx::TextPen pen{font};
  size_t wordStart = 0;
  for (size_t next = 0; next < text.size();) {
    const size_t current = next;
    const char32_t character = NextCharacter(text, next);
    pen.Advance(Printable(character));
    if (IsSpace(character)) wordStart = next;
    if (StartsWord(character)) wordStart = current;
    if (pen.width() <= width) continue;

    if (IsSpace(character)) {
      while (next < text.size() && IsSpace(text[next])) ++next;
      return next;
    }
    if (wordStart > 0) return wordStart;
    return current == 0 ? next : current;
  }
  return text.size();
}

size_t FitChars(TextView text, gfx::Font& font, int width) {
  gfx::TextPen pen{font};
  size_t next = 0;
  while (next < text.size()) {
    pen.Advance(Printable(NextCharacter(text, next)));
    if (pen.width() >= width) break;
  }
  return next;
}

TextLayout::TextLayout(TextView text) {
  text = text.substr(0, text.find(u'\0'));
  while (!text.empty()) {
    if (const std::optional<Escape> escape = ParseEscape(text)) {
      if (escape->color) colorChanges_.push_back({text_.size(), *escape->color});
      text.remove_prefix(escape->length);
    } else {
      text_ += text.front();
      drawn_ += static_cast<char16_t>(Printable(text.front()));
      text.remove_prefix(1);
    }
  }
}

TextView TextLayout::textOf(Line line) const { return TextView{drawn_}.substr(line.start, line.length); }

int TextLayout::Measure(gfx::Font& font) const { return font.Measure(drawn_); }

TextLayout TextLayout::Shortened(gfx::Font& font, int width) const {
  constexpr TextView kEllipsis = u"\u2026";
  const int room = width - font.Measure(kEllipsis);
  gfx::TextPen pen{font};
  size_t kept = 0;
  for (size_t next = 0; next < drawn_.size();) {
    pen.Advance(NextCharacter(drawn_, next));
    if (pen.width() > room) break;
    kept = next;
  }
  kept = TextView{drawn_}.substr(0, kept).find_last_not_of(u' ') + 1;
  TextLayout shortened;
  shortened.text_ = text_.substr(0, kept) + Text{kEllipsis};
  shortened.drawn_ = drawn_.substr(0, kept) + Text{kEllipsis};
  for (const ColorChange& change : colorChanges_) {
    if (change.position <= kept) shortened.colorChanges_.push_back(change);
  }
  return shortened;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(gfx::Font& font, int width, bool atWords) const {
  std::vector<Line> lines;
  if (width <= 0) return lines;
  for (size_t start = 0; start < text_.size();) {
    const TextView rest = TextView{text_}.substr(start);
    lines.push_back({start, atWords ? FitLine(rest, font, width) : FitChars(rest, font, width)});
    start += lines.back().length;
    if (atWords && start < text_.size() && text_[start] == u'\n' && ++start == text_.size())
      lines.push_back({start, 0});
  }
  return lines;
}

void TextLayout::DrawLine(gfx::Canvas& canvas, Line line, gfx::PointF baseline, gfx::Font& font, gfx::Paint paint,
                          Colors colors) const {
  const size_t end = line.start + line.length;
  size_t start = line.start;
  const auto drawUpTo = [&](size_t stop) {
    if (stop <= start) return;
    const int indent = font.Measure(textOf({line.start, start - line.start}));
    canvas.DrawText(textOf({start, stop - start}), baseline + gfx::PointF{indent, 0}, font, paint);
    start = stop;
  };
  if (colors == Colors::kFromEscapes) {
    for (const ColorChange& change : colorChanges_) {
      if (change.position >= end) break;
      drawUpTo(change.position);
      paint.color = change.color;
    }
  }
  drawUpTo(end);
}

}  // namespace zorv::gui
