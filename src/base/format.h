// The text formatter. Formats come from string packages at run time, so arguments carry their type: a conversion whose
// argument is missing or of another kind prints nothing.
//
//   %s %S %a  text         %c  character     %d %i  decimal     %x %X  hexadecimal
//   %g %G     GUID         %r  status name   %%     percent sign
//
// Numbers take a zero flag, a width (or `*`) and the prefix `l` for 64 bits; without it the low 32 bits are printed.
#pragma once

#include <initializer_list>

#include "base/text.h"
#include "uefi/types.h"

namespace zorv {

struct FormatArgument {
  enum class Kind { kNumber, kText, kAscii, kGuid };

  template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  FormatArgument(T value) : kind(Kind::kNumber), number(static_cast<uint64_t>(value)) {}
  FormatArgument(TextView value) : kind(Kind::kText), text(value) {}
  FormatArgument(const Text& value) : kind(Kind::kText), text(value) {}
  FormatArgument(const char16_t* value) : kind(Kind::kText), text(value ? value : u"") {}
  FormatArgument(std::string_view value) : kind(Kind::kAscii), ascii(value) {}
  FormatArgument(const std::string& value) : kind(Kind::kAscii), ascii(value) {}
  FormatArgument(const char* value) : kind(Kind::kAscii), ascii(value ? value : "") {}
  FormatArgument(const Guid& value) : kind(Kind::kGuid), guid(value) {}

  Kind kind;
  union {
    uint64_t number;
    TextView text;
    std::string_view ascii;
    Guid guid;
  };
};

Text FormatStringV(TextView format, std::initializer_list<FormatArgument> arguments);

template <typename... Arguments>
Text Format(TextView format, const Arguments&... arguments) {
  return FormatStringV(format, {arguments...});
}

// Writes what fits together with a terminator, and returns the number of characters written.
template <typename... Arguments>
size_t FormatString(std::span<char16_t> buffer, TextView format, const Arguments&... arguments) {
  return CopyText(buffer, Format(format, arguments...));
}

// Empty for a status without a name.
std::string_view GetStatusName(Status status);

}  // namespace zorv
