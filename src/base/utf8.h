// UTF-8, the byte form in which texts are hashed and sent, made from the UTF-16 that UEFI keeps them in.
#pragma once

#include "base/text.h"

namespace zorv {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the character at `index` and moves past it, combining a surrogate pair. A half without its partner, which no
// well-formed text holds, is returned as it is.
constexpr char32_t NextCharacter(TextView text, size_t& index) {
  constexpr char32_t kHighSurrogates = 0xD800;
  constexpr char32_t kLowSurrogates = 0xDC00;
  constexpr char32_t kSurrogateCount = 0x400;
  constexpr char32_t kFirstSupplementary = 0x10000;
  const char32_t unit = text[index++];
  const char32_t high = unit - kHighSurrogates;
  if (high >= kSurrogateCount || index == text.size()) return unit;
  const char32_t low = text[index] - kLowSurrogates;
  if (low >= kSurrogateCount) return unit;
  ++index;
  return kFirstSupplementary + high * kSurrogateCount + low;
}

// The characters of a UTF-16 text in turn. A surrogate pair is one character; a half without its partner reads as the
// replacement character.
template <typename Visit>
constexpr void ForEachCodePoint(TextView text, Visit&& visit) {
  for (size_t index = 0; index < text.size();) {
    const char32_t character = NextCharacter(text, index);
    visit(character >= 0xD800 && character < 0xE000 ? kReplacementCharacter : character);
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
