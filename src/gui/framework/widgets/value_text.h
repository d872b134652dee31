// Turns a control's value into display text, and typed text back into a value.
#pragma once

#include <cstddef>
#include <optional>

#include "gui/framework/widgets/control_value.h"

namespace zorv::gui {

constexpr bool IsSignedType(ValueTypeCode type) {
  return type >= ValueTypeCode::kInt8 && type <= ValueTypeCode::kInt64;
}

constexpr bool IsNumberType(ValueTypeCode type) {
  return (type >= ValueTypeCode::kUint8 && type <= ValueTypeCode::kUint64) || IsSignedType(type);
}

// Cuts a stored number to the type's width and extends it to 64 bits by the type's sign.
uint64_t ReadValueByType(uint64_t stored, ValueTypeCode type);

Text FormatDecimal(int64_t value);
// Hexadecimal is upper-case, without prefix or leading zeros. An unknown base gives an empty text.
Text FormatNumberText(uint64_t stored, ValueTypeCode type, DisplayBase base);
// "MM/DD/YYYY"
Text FormatDateValue(const efi::Time& date);
// "HH:MM:SS", or "HH:MM" for kShortTime.
Text FormatTimeValue(const efi::Time& time, ValueTypeCode type);

// Nothing for an unknown type, or a value that is not of the type.
std::optional<Text> FormatValueText(const ValueData& value, ValueTypeCode type, DisplayBase base);
// With numbers in decimal.
std::optional<Text> FormatValueText(const ValueData& value, ValueTypeCode type);

// Nothing unless every character is a digit and the number fits 64 bits. An empty text is 0.
std::optional<uint64_t> ParseHexText(TextView text);
// A number or a text by the type; no value when it cannot be read or overflows. A decimal number may have leading
// blanks and a sign, and ends at the first other character.
ValueData ParseValueText(TextView text, ValueTypeCode type, DisplayBase base);

// The length of the number's text, a minus sign included. Zero has no digits.
size_t CountValueDigits(uint64_t stored, DisplayBase base, ValueTypeCode type);

}  // namespace zorv::gui
