#include "gui/framework/widgets/value_text.h"

#include <algorithm>

#include "base/format.h"

namespace zorv::gui {
namespace {

using enum ValueTypeCode;

constexpr uint64_t kDecimalRadix = 10;
constexpr uint64_t kHexRadix = 16;

Text FormatUnsigned(uint64_t value) {
  Text digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % kDecimalRadix));
    value /= kDecimalRadix;
  } while (value != 0);
  return digits;
}

// False when the number outgrows 64 bits.
bool AppendDigit(uint64_t& number, uint64_t radix, int digit) {
  return !__builtin_mul_overflow(number, radix, &number) &&
         !__builtin_add_overflow(number, static_cast<uint64_t>(digit), &number);
}

std::optional<uint64_t> ParseDecimalText(TextView text, bool isSigned) {
  constexpr TextView kWhiteSpace = u" \t\n\v\f\r";
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  uint64_t magnitude = 0;
  for (const char16_t c : text) {
    if (!IsDigit(c)) break;
    if (!AppendDigit(magnitude, kDecimalRadix, c - u'0')) return std::nullopt;
  }

  constexpr uint64_t kLargestSigned = INT64_MAX;
  const uint64_t limit = negative ? kLargestSigned + 1 : isSigned ? kLargestSigned : UINT64_MAX;
  if (magnitude > limit) return std::nullopt;
  return negative ? 0 - magnitude : magnitude;
}

constexpr bool IsEditableText(ValueTypeCode type) { return type == kString || type == kOption || type == kPassword; }

}  // namespace

uint64_t ReadValueByType(uint64_t stored, ValueTypeCode type) {
  switch (type) {
    case kUint8:
      return static_cast<uint8_t>(stored);
    case kUint16:
      return static_cast<uint16_t>(stored);
    case kUint32:
      return static_cast<uint32_t>(stored);
    case kInt8:
      return static_cast<uint64_t>(int64_t{static_cast<int8_t>(stored)});
    case kInt16:
      return static_cast<uint64_t>(int64_t{static_cast<int16_t>(stored)});
    case kInt32:
      return static_cast<uint64_t>(int64_t{static_cast<int32_t>(stored)});
    default:
      return stored;
  }
}

Text FormatDecimal(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return value < 0 ? u'-' + FormatUnsigned(0 - bits) : FormatUnsigned(bits);
}

Text FormatNumberText(uint64_t stored, ValueTypeCode type, DisplayBase base) {
  const uint64_t number = ReadValueByType(stored, type);
  switch (base) {
    case DisplayBase::kSignedDecimal:
      return FormatDecimal(static_cast<int64_t>(number));
    case DisplayBase::kUnsignedDecimal:
      return FormatUnsigned(number);
    case DisplayBase::kHexadecimal:
      return Format(u"%lX", number);
  }
  return {};
}

Text FormatDateValue(const efi::Time& date) { return Format(u"%02d/%02d/%04d", date.month, date.day, date.year); }

Text FormatTimeValue(const efi::Time& time, ValueTypeCode type) {
  if (type == kShortTime) return Format(u"%02d:%02d", time.hour, time.minute);
  return Format(u"%02d:%02d:%02d", time.hour, time.minute, time.second);
}

std::optional<Text> FormatValueText(const ValueData& value, ValueTypeCode type, DisplayBase base) {
  if (const auto* number = std::get_if<uint64_t>(&value)) {
    if (IsNumberType(type)) return FormatNumberText(*number, type, base);
    if (type == kBoolean) return *number != 0 ? u"1" : u"0";
  } else if (const auto* text = std::get_if<Text>(&value)) {
    if (IsEditableText(type) || type == kPlainText) return *text;
  } else if (const auto* time = std::get_if<efi::Time>(&value)) {
    if (type == kDate) return FormatDateValue(*time);
    if (type == kTime || type == kShortTime) return FormatTimeValue(*time, type);
  }
  return std::nullopt;
}

std::optional<Text> FormatValueText(const ValueData& value, ValueTypeCode type) {
  return FormatValueText(value, type, IsSignedType(type) ? DisplayBase::kSignedDecimal : DisplayBase::kUnsignedDecimal);
}

std::optional<uint64_t> ParseHexText(TextView text) {
  uint64_t number = 0;
  for (const char16_t c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || !AppendDigit(number, kHexRadix, digit)) return std::nullopt;
  }
  return number;
}

ValueData ParseValueText(TextView text, ValueTypeCode type, DisplayBase base) {
  if (IsEditableText(type)) return Text{text};
  if (!IsNumberType(type)) return {};
  const std::optional<uint64_t> number =
      base == DisplayBase::kHexadecimal ? ParseHexText(text) : ParseDecimalText(text, IsSignedType(type));
  return number ? ValueData{*number} : ValueData{};
}

size_t CountValueDigits(uint64_t stored, DisplayBase base, ValueTypeCode type) {
  return ReadValueByType(stored, type) == 0 ? 0 : FormatNumberText(stored, type, base).size();
}

}  // namespace zorv::gui
