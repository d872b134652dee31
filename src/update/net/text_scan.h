// Small steps for reading the 8-bit texts that a server sends.
#pragma once

#include <optional>
#include <string_view>

namespace zorv::net {

// Removes from `text` all up to and including the first `separator`, and returns what stood before that.
constexpr std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

// Without its line end, which is LF or CR LF.
constexpr std::string_view TakeLine(std::string_view& text) {
  std::string_view line = TakeUntil(text, '\n');
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

constexpr std::string_view TrimBlanks(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

// Removes the decimal number at the start of `text`. None when there is no digit, or the number overflows.
constexpr std::optional<uint64_t> TakeNumber(std::string_view& text) {
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  uint64_t value = 0;
  for (const char digit : digits) {
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, digit - '0', &value)) return {};
  }
  text.remove_prefix(digits.size());
  return digits.empty() ? std::nullopt : std::optional{value};
}

constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; }

}  // namespace zorv::net
