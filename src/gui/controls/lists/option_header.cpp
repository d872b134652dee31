#include "gui/controls/lists/option_header.h"

#include <algorithm>

namespace zorv::gui {
namespace {

constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;
constexpr size_t kColorAt = 7;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColorDigits = 8;
constexpr size_t kColorHeaderSize = 25;

constexpr size_t kStatusHeaderSize = 13;
constexpr size_t kStatusListSize = 3;
constexpr size_t kLongestStatus = 128;
constexpr gfx::Color kStatusRed = 0xFFFF0037;

uint32_t ReadDigits(TextView header, size_t position, size_t count) {
  uint32_t number = 0;
  for (const char16_t c : header.substr(position, count)) {
    const int digit = c == AsciiUpper(c) ? HexDigitValue(c) : 0;
    number = number << 4 | static_cast<uint32_t>(std::max(digit, 0));
  }
  return number;
}

TextView CountedText(TextView option, size_t headerSize) {
  return option.substr(headerSize, ReadDigits(option, kLengthAt, kLengthDigits));
}

std::optional<TextView> FindStatusOption(const OptionListRecord& list) {
  if (list.options.size() != kStatusListSize || !list.options.back()) return std::nullopt;
  const TextView option = *list.options.back();
  if (option.size() < kStatusHeaderSize || !option.starts_with(u"[:") || option[kStatusHeaderSize - 1] != u']')
    return std::nullopt;
  return option;
}

}  // namespace

std::optional<ColoredOption> ParseColorHeader(TextView option) {
  if (option.size() < kColorHeaderSize || !option.starts_with(u"[:C")) return std::nullopt;
  return ColoredOption{.text = CountedText(option, kColorHeaderSize),
                       .color = ReadDigits(option, kColorAt, kColorDigits),
                       .background = ReadDigits(option, kBackgroundAt, kColorDigits)};
}

std::optional<ColoredOption> ParseStatus(const OptionListRecord& list) {
  const std::optional<TextView> option = FindStatusOption(list);
  if (!option || (*option)[kKindAt] == u'N') return std::nullopt;
  return ColoredOption{.text = CountedText(*option, kStatusHeaderSize).substr(0, kLongestStatus),
                       .color = (*option)[kColorAt] == u'R' ? kStatusRed : gfx::kWhite};
}

size_t CountChoices(const OptionListRecord& list) { return list.options.size() - (FindStatusOption(list) ? 1 : 0); }

}  // namespace zorv::gui
