// UTF-8, the byte form in which texts are hashed and sent, made from the UTF-16 that UEFI keeps them in.
#pragma once

#include "base/text.h"

namespace zorv {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The characters of a UTF-16 text in turn. A surrogate pair is one character; a half without its partner, which no
// well-formed text holds, reads as the replacement character.
template <typename Visit>
constexpr void ForEachCodePoint(TextView text, Visit&& visit) {
  const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
  const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (isHigh(unit) && i + 1 < text.size() && isLow(text[i + 1])) {
      visit(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else {
      visit(isHigh(unit) || isLow(unit) ? kReplacementCharacter : static_cast<char32_t>(unit));
    }
  }
}

// Adds the UTF-8 bytes of `text` to the end of `out`, a vector or string of bytes.
template <typename Bytes>
void AppendUtf8(Bytes& out, TextView text) {
  ForEachCodePoint(text, [&out](char32_t c) {
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<typename Bytes::value_type>(bits)); };
    if (c < 0x80) {
      put(c);
      return;
    }
    // The lead byte holds as many bits as the continuation bytes leave over.
    const int continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr char32_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    put(kLeads[continuations] | c >> 6 * continuations);
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) put(0x80 | (c >> shift & 0x3F));
  });
}

}  // namespace zorv
