#include "base/text.h"

#include <algorithm>

namespace zorv {

Text Widen(std::string_view ascii) {
  Text text;
  text.reserve(ascii.size());
  for (const char c : ascii) text += static_cast<uint8_t>(c);
  return text;
}

std::string Narrow(TextView text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  return ascii;
}

Text TextFromBytes(ByteSpan bytes) {
  size_t size = 0;
  while (size + 1 < bytes.size() && (bytes[size] | bytes[size + 1]) != 0) size += sizeof(char16_t);
  // In one piece: a text that grew would leave parts of a password behind in freed memory.
  Text text(size / sizeof(char16_t), u'\0');
  CopyBytes({reinterpret_cast<uint8_t*>(text.data()), size}, bytes);
  return text;
}

std::string_view AsciiFromBytes(ByteSpan bytes) {
  const std::string_view all{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  return all.substr(0, all.find('\0'));
}

size_t CopyText(std::span<char16_t> to, TextView from) {
  if (to.empty()) return 0;
  const size_t count = from.copy(to.data(), to.size() - 1);
  to[count] = 0;
  return count;
}

void EfiStrCat(std::span<char16_t> to, TextView from) {
  CopyText({std::find(to.begin(), to.end(), 0), to.end()}, from);
}

Text TrimEnd(TextView text) { return Text{text.substr(0, text.find_last_not_of(u' ') + 1)}; }

Text StripColorEscapes(TextView text) {
  Text plain;
  while (!text.empty()) {
    if (text.starts_with(u"\x1b[") || text.starts_with(u"\\x1b[")) {
      text.remove_prefix(std::min(text.find(u'm'), text.size() - 1) + 1);
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

int32_t WideStrToInt(TextView text, size_t* end) {
  size_t at = std::min(text.find_first_not_of(u" \t"), text.size());
  const bool negative = text.substr(at).starts_with(u'-');
  if (negative || text.substr(at).starts_with(u'+')) ++at;
  int64_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    value = std::min<int64_t>(value * 10 + (text[at] - u'0'), INT32_MAX);
  if (end) *end = at;
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace zorv
