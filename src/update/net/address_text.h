// IPv4 addresses in their dotted form.
#pragma once

#include <optional>
#include <string_view>

#include "uefi/net/types.h"

namespace zorv::net {

// Four decimal parts of at most 255. White space may come before them, and anything after white space behind them.
constexpr std::optional<efi::Ip4Address> ParseAddress(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));

  efi::Ip4Address address{};
  for (size_t part = 0; part < address.size(); ++part) {
    if (part > 0) {
      if (!text.starts_with('.')) return {};
      text.remove_prefix(1);
    }
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    if (digits.empty()) return {};
    for (const char digit : digits) {
      const int value = address[part] * 10 + (digit - '0');
      if (value > UINT8_MAX) return {};
      address[part] = static_cast<uint8_t>(value);
    }
    text.remove_prefix(digits.size());
  }
  if (!text.empty() && kWhiteSpace.find(text.front()) == std::string_view::npos) return {};
  return address;
}

}  // namespace zorv::net
