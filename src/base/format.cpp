#include "base/format.h"

#include <algorithm>

namespace zorv {
namespace {

using Kind = FormatArgument::Kind;

// A driver's format must not be able to ask for gigabytes of padding.
constexpr int32_t kMaxWidth = 1024;

struct Conversion {
  char16_t padding = u' ';
  int32_t width = 0;
  bool is64Bit = false;
  char16_t letter = 0;
};

Text Digits(uint64_t value, unsigned base, bool upperCase) {
  const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  Text digits;
  do {
    digits.insert(digits.begin(), alphabet[value % base]);
    value /= base;
  } while (value != 0);
  return digits;
}

Text NumberText(const Conversion& conversion, uint64_t number) {
  Text text;
  if (AsciiLower(conversion.letter) == u'x') {
    text = Digits(conversion.is64Bit ? number : static_cast<uint32_t>(number), 16, conversion.letter == u'X');
  } else {
    const int64_t value = conversion.is64Bit ? static_cast<int64_t>(number) : static_cast<int32_t>(number);
    const auto bits = static_cast<uint64_t>(value);
    text = value < 0 ? u'-' + Digits(0 - bits, 10, false) : Digits(bits, 10, false);
  }
  const auto width = static_cast<size_t>(std::clamp(conversion.width, 0, kMaxWidth));
  return Text(width - std::min(width, text.size()), conversion.padding) + text;
}

Text GuidText(const Guid& guid, bool upperCase) {
  const auto& tail = guid.data4;
  Text text = Format(u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.data1, guid.data2, guid.data3, tail[0],
                     tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
  if (upperCase) std::transform(text.begin(), text.end(), text.begin(), AsciiUpper);
  return text;
}

Text StatusText(uint64_t status) {
  const std::string_view name = GetStatusName(Status{status});
  return name.empty() ? Format(u"Status Code(%X)", status) : Widen(name);
}

Text Convert(const Conversion& conversion, const FormatArgument& argument) {
  switch (conversion.letter) {
    case u's':
    case u'S':
    case u'a':
      if (argument.kind == Kind::kText) return Text{argument.text};
      return argument.kind == Kind::kAscii ? Widen(argument.ascii) : Text{};
    case u'g':
    case u'G':
      return argument.kind == Kind::kGuid ? GuidText(argument.guid, conversion.letter == u'G') : Text{};
    case u'c':
      return argument.kind == Kind::kNumber ? Text(1, static_cast<char16_t>(argument.number)) : Text{};
    case u'r':
      return argument.kind == Kind::kNumber ? StatusText(argument.number) : Text{};
    default:
      return argument.kind == Kind::kNumber ? NumberText(conversion, argument.number) : Text{};
  }
}

class Formatter {
 public:
  Formatter(TextView format, std::span<const FormatArgument> arguments) : format_(format), arguments_(arguments) {}

  Text Run() {
    Text out;
    while (!format_.empty()) {
      if (const char16_t c = Take(); c != u'%' || Accept(u'%')) {
        out += c;
        continue;
      }
      const Conversion conversion = ParseConversion();
      if (TextView{u"sSacdixXgGr"}.find(conversion.letter) == TextView::npos) continue;
      if (const FormatArgument* argument = NextArgument()) out += Convert(conversion, *argument);
    }
    return out;
  }

 private:
  char16_t Take() {
    if (format_.empty()) return 0;
    const char16_t c = format_.front();
    format_.remove_prefix(1);
    return c;
  }

  bool Accept(char16_t c) { return format_.starts_with(c) && Take() == c; }

  const FormatArgument* NextArgument() { return used_ < arguments_.size() ? &arguments_[used_++] : nullptr; }

  Conversion ParseConversion() {
    Conversion conversion;
    if (Accept(u'0')) conversion.padding = u'0';
    if (Accept(u'*')) {
      const FormatArgument* width = NextArgument();
      if (width && width->kind == Kind::kNumber) conversion.width = static_cast<int32_t>(width->number);
    }
    while (!format_.empty() && IsDigit(format_.front())) {
      conversion.width = std::clamp(conversion.width, 0, kMaxWidth) * 10 + (Take() - u'0');
    }
    conversion.is64Bit = Accept(u'l');
    conversion.letter = Take();
    return conversion;
  }

  TextView format_;
  std::span<const FormatArgument> arguments_;
  size_t used_ = 0;
};

}  // namespace

Text FormatStringV(TextView format, std::initializer_list<FormatArgument> arguments) {
  return Formatter{format, {arguments.begin(), arguments.size()}}.Run();
}

}  // namespace zorv
