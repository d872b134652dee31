#include "engine/hii/config_strings.h"

#include <algorithm>
#include <vector>

#include "base/device_path.h"
#include "base/format.h"

namespace zorv::engine {
namespace {

constexpr TextView kUpperDigits = u"0123456789ABCDEF";
constexpr TextView kLowerDigits = u"0123456789abcdef";
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kMaxNumberWidth = sizeof(uint64_t);

void AppendByte(Text& text, uint8_t byte, TextView digits) {
  text += digits[byte >> 4];
  text += digits[byte & 0xF];
}

TextView LeadingDigits(TextView text) {
  const auto end = std::find_if(text.begin(), text.end(), [](char16_t c) { return HexDigitValue(c) < 0; });
  return text.substr(0, static_cast<size_t>(end - text.begin()));
}

// What follows the first `key`.
Result<TextView> After(TextView text, TextView key) {
  const size_t position = text.find(key);
  if (position == TextView::npos) return Status::kNotFound;
  return text.substr(position + key.size());
}

Result<TextView> AfterHeader(TextView response) {
  if (!response.starts_with(u"GUID=")) return Status::kNotFound;
  return After(TRY(After(response, u"&NAME=")), u"&PATH=");
}

Result<TextView> FirstBlockValue(TextView response) {
  return After(TRY(After(TRY(After(TRY(AfterHeader(response)), u"&OFFSET=")), u"&WIDTH=")), u"&VALUE=");
}

// Takes "key" and its digits, with the '&' behind them, from the front of `text`.
Result<TextView> TakeField(TextView& text, TextView key) {
  if (!text.starts_with(key)) return Status::kInvalidParameter;
  const TextView digits = LeadingDigits(text.substr(key.size()));
  text.remove_prefix(key.size() + digits.size());
  if (digits.empty() || !(text.empty() || text.starts_with(u'&'))) return Status::kInvalidParameter;
  if (!text.empty()) text.remove_prefix(1);
  return digits;
}

Result<size_t> TakeNumber(TextView& text, TextView key, size_t limit) {
  size_t number = 0;
  for (const char16_t digit : TRY(TakeField(text, key))) {
    number = number * 16 + static_cast<size_t>(HexDigitValue(digit));
    if (number > limit) return Status::kInvalidParameter;
  }
  return number;
}

}  // namespace

Text BufToHexString(ByteSpan bytes) {
  Text text;
  std::for_each(bytes.rbegin(), bytes.rend(), [&](uint8_t byte) { AppendByte(text, byte, kUpperDigits); });
  return text;
}

Text BufferToHexString(ByteSpan bytes) {
  Text text;
  for (const uint8_t byte : bytes) AppendByte(text, byte, kLowerDigits);
  return text;
}

Text UnicodeToConfigString(TextView text) {
  Text digits;
  for (const char16_t character : text) digits += Format(u"%04x", character);
  return digits;
}

Text ValueToConfigHexString(ByteSpan value) {
  if (value.size() <= kMaxNumberWidth) return BufToHexString(value);
  Text digits;
  for (const char16_t character : TextFromBytes(value)) digits += BufToHexString(BytesOf(character));
  return digits;
}

void HexStringToBuf(TextView text, MutableByteSpan value) {
  std::fill(value.begin(), value.end(), 0);
  const TextView digits = LeadingDigits(text);
  for (size_t i = 0; i < std::min(digits.size(), 2 * value.size()); ++i) {
    value[i / 2] |= static_cast<uint8_t>(HexDigitValue(digits[digits.size() - 1 - i]) << (i % 2 * 4));
  }
}

void ConfigStringToUnicode(TextView text, MutableByteSpan value) {
  std::fill(value.begin(), value.end(), 0);
  const TextView digits = LeadingDigits(text);
  for (size_t i = 0; i < digits.size() / kDigitsPerCharacter; ++i) {
    HexStringToBuf(digits.substr(i * kDigitsPerCharacter, kDigitsPerCharacter),
                   Clip(value, i * sizeof(char16_t), sizeof(char16_t)));
  }
}

Result<Text> BuildConfigHeader(const Guid& guid, TextView name, Handle driver) {
  const DevicePath path = DevicePath::Of(driver);
  if (path.empty()) return Status::kNotFound;
  return u"GUID=" + BufferToHexString(BytesOf(guid)) + u"&NAME=" + UnicodeToConfigString(name) + u"&PATH=" +
         BufferToHexString(path.bytes());
}

void AppendOffsetWidth(Text& request, size_t offset, size_t width) {
  request += Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

Result<Buffer> ParseConfigValue(TextView response, size_t width) {
  const TextView digits = TRY(FirstBlockValue(response));
  Buffer value = TRY(Buffer::Allocate(width));
  HexStringToBuf(digits, value);
  return value;
}

Result<Buffer> ParseNameValueValue(TextView response, TextView name, size_t width) {
  const TextView digits = TRY(After(TRY(AfterHeader(response)), u'&' + Text{name} + u'='));
  Buffer value = TRY(Buffer::Allocate(width));
  if (width <= kMaxNumberWidth) {
    HexStringToBuf(digits, value);
  } else {
    ConfigStringToUnicode(digits, value);
  }
  return value;
}

Status ApplyConfigBlocks(TextView blocks, MutableByteSpan variable) {
  struct Block {
    MutableByteSpan bytes;
    TextView digits;
  };
  std::vector<Block> parsed;
  if (blocks.starts_with(u'&')) blocks.remove_prefix(1);
  // A further header starts the default values that a driver may append, which are not to be stored.
  while (!blocks.empty() && !blocks.starts_with(u"GUID=")) {
    const size_t offset = TRY(TakeNumber(blocks, u"OFFSET=", variable.size()));
    const size_t width = TRY(TakeNumber(blocks, u"WIDTH=", variable.size() - offset));
    parsed.push_back({variable.subspan(offset, width), TRY(TakeField(blocks, u"VALUE="))});
  }
  if (parsed.empty()) return Status::kInvalidParameter;
  for (const Block& block : parsed) HexStringToBuf(block.digits, block.bytes);
  return Status::kSuccess;
}

}  // namespace zorv::engine
