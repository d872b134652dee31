// GUIDs, and a literal that spells them in the registry form: "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zorv {

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  std::array<uint8_t, 8> data4;

  constexpr bool operator==(const Guid&) const = default;
};
static_assert(sizeof(Guid) == 16);

namespace detail {

// Has no definition: reaching it in a constant expression is what fails the build.
void MalformedGuidLiteral();

template <typename T>
consteval T HexField(const char* text) {
  uint32_t value = 0;
  for (size_t i = 0; i < 2 * sizeof(T); ++i) {
    const char c = static_cast<char>(text[i] | 0x20);
    if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) MalformedGuidLiteral();
    value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  return static_cast<T>(value);
}

}  // namespace detail

consteval Guid operator""_guid(const char* text, size_t length) {
  using detail::HexField;
  if (length != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    detail::MalformedGuidLiteral();
  }
  Guid guid{HexField<uint32_t>(text), HexField<uint16_t>(text + 9), HexField<uint16_t>(text + 14), {}};
  for (size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = HexField<uint8_t>(text + (i < 2 ? 19 : 20) + 2 * i);
  return guid;
}

}  // namespace zorv
