// UTF-16 texts, as UEFI has them. Appending, comparing and searching are the standard string's own.
#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace zorv {

using Text = std::u16string;
using TextView = std::u16string_view;

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }
constexpr char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

// 0 to 15, or -1 for anything that is no hexadecimal digit.
constexpr int HexDigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  return AsciiUpper(c) >= u'A' && AsciiUpper(c) <= u'F' ? AsciiUpper(c) - u'A' + 10 : -1;
}

Text Widen(std::string_view ascii);
// Characters outside ASCII become '?'.
std::string Narrow(TextView text);

// The text up to the first terminator or the end of the bytes, whichever comes first.
Text TextFromBytes(ByteSpan bytes);
std::string_view AsciiFromBytes(ByteSpan bytes);

// Copies what fits together with a terminator, and returns the number of characters copied.
size_t CopyText(std::span<char16_t> to, TextView from);

// Appends to the terminated text in `to` as much as fits.
void EfiStrCat(std::span<char16_t> to, TextView from);

// Without the blanks at its end.
Text TrimEnd(TextView text);
// Drops console colour escapes, both real ones and those spelt out as "\x1b[".
Text StripColorEscapes(TextView text);

// Parses blanks, a sign and decimal digits, saturating on overflow. `end` receives the position after them.
int32_t WideStrToInt(TextView text, size_t* end = nullptr);

}  // namespace zorv
