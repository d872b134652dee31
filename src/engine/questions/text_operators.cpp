// The operators of IFR expressions that take or give texts.

#include <algorithm>

#include "base/firmware.h"
#include "base/format.h"
#include "engine/questions/value_stack.h"
#include "uefi/unicode_collation.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;
using efi::IfrType;
using Value = ExpressionValue;

Result<uint64_t> PopIndex(ValueStack& stack) { return stack.PopNumber(IfrType::kUint64, Status::kUnsupported); }

Text Upper(Text text) {
  std::ranges::transform(text, text.begin(), AsciiUpper);
  return text;
}

Result<Value> ChangeCase(Opcode op, ValueStack& stack) {
  Text text = TRY(stack.PopText());
  efi::UnicodeCollationProtocol* collation = LocateUnicodeCollation();
  if (!collation) return Status::kNotFound;
  (op.Is(kToLower) ? collation->StrLwr : collation->StrUpr)(collation, text.data());
  return Value::String(std::move(text));
}

Result<Value> Match(ValueStack& stack) {
  const Text text = TRY(stack.PopText());
  const Text pattern = TRY(stack.PopText());
  efi::UnicodeCollationProtocol* collation = LocateUnicodeCollation();
  if (!collation) return Status::kNotFound;
  return Value::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

Result<Value> ToUint(ValueStack& stack) {
  constexpr TextView kHexPrefix = u"0X";
  constexpr size_t kMaxDigits = 16;
  const Value value = TRY(stack.Pop());
  if (value.type > IfrType::kString) return Status::kUnsupported;
  if (value.type != IfrType::kString) return Value::Number(value.number);
  if (!value.text) return Status::kNotFound;
  const Text text = Upper(*value.text);
  const size_t prefix = text.find(kHexPrefix);
  if (prefix == Text::npos) return Value::Number(0);
  uint64_t number = 0;
  for (const char16_t digit : TextView{text}.substr(prefix + kHexPrefix.size(), kMaxDigits)) {
    if (HexDigitValue(digit) < 0) break;
    number = number << 4 | static_cast<uint64_t>(HexDigitValue(digit));
  }
  return Value::Number(number);
}

Result<Value> ToString(Opcode op, ValueStack& stack) {
  static constexpr TextView kFormats[] = {u"%ld", u"%ld", u"%lx", u"%lX"};
  const Value value = TRY(stack.Pop());
  if (value.type == IfrType::kString) return value;
  if (value.type == IfrType::kBoolean) return Value::String(value.number ? u"True" : u"False");
  const uint8_t format = op.U8(field::kOperand);
  if (value.type > IfrType::kUint64 || format >= std::size(kFormats)) return Status::kUnsupported;
  return Value::String(Format(kFormats[format], value.number));
}

Result<Value> ToBoolean(ValueStack& stack) {
  const Value value = TRY(stack.Pop());
  if (value.type < IfrType::kString) return Value::Boolean(value.number != 0);
  if (value.type > IfrType::kString) return value;
  if (!value.text) return Status::kInvalidParameter;
  return *value.text == u"true" || *value.text == u"false" ? Value::Boolean(*value.text == u"true") : Value{};
}

Result<Value> Mid(ValueStack& stack) {
  const uint64_t length = TRY(PopIndex(stack));
  const uint64_t index = TRY(PopIndex(stack));
  const Text text = TRY(stack.PopText());
  return Value::String(index < text.size() ? text.substr(index, length) : Text{});
}

Result<Value> Find(Opcode op, ValueStack& stack) {
  constexpr uint8_t kIgnoreCase = 1;
  const uint8_t format = op.U8(field::kOperand);
  if (format > kIgnoreCase) return Status::kUnsupported;
  const uint64_t index = TRY(PopIndex(stack));
  const Text wanted = TRY(stack.PopText());
  const Text text = TRY(stack.PopText());
  if (index >= text.size()) return Value::Number(Text::npos);
  return Value::Number(format == kIgnoreCase ? Upper(text).find(Upper(wanted), index) : text.find(wanted, index));
}

Result<Value> Token(ValueStack& stack) {
  uint64_t index = TRY(PopIndex(stack));
  const Text delimiter = TRY(stack.PopText());
  const Text text = TRY(stack.PopText());
  if (delimiter.empty()) return Value::String(Text{});
  size_t start = 0;
  for (; index > 0; --index) {
    start = text.find(delimiter, start);
    if (start == Text::npos) return Value::String(Text{});
    start += delimiter.size();
  }
  return Value::String(text.substr(start, text.find(delimiter, start) - start));
}

Result<Value> Span(Opcode op, ValueStack& stack) {
  uint64_t position = TRY(PopIndex(stack));
  const Text ranges = TRY(stack.PopText());
  const Text text = TRY(stack.PopText());
  if (position >= text.size()) return Status::kUnsupported;
  if (ranges.size() % 2 != 0) return Status::kInvalidParameter;
  for (; position < text.size(); ++position) {
    for (size_t range = 0; range < ranges.size(); range += 2) {
      const bool outside = text[position] < ranges[range] || text[position] > ranges[range + 1];
      if (op.U8(field::kOperand) == uint8_t{outside}) return Value::Number(position);
    }
  }
  return Value::Number(position);
}

Result<Value> Catenate(ValueStack& stack) {
  const Text tail = TRY(stack.PopText());
  return Value::String(TRY(stack.PopText()) + tail);
}

}  // namespace

bool IsTextOperator(Opcode op) {
  return op.Is(kToLower, kToUpper, kMatch, kToUint, kToString, kToBoolean, kMid, kFind, kToken, kSpan, kCatenate,
               kLength);
}

Result<ExpressionValue> ApplyTextOperator(Opcode op, ValueStack& stack) {
  switch (op.code()) {
    case kToLower:
    case kToUpper:
      return ChangeCase(op, stack);
    case kMatch:
      return Match(stack);
    case kToUint:
      return ToUint(stack);
    case kToString:
      return ToString(op, stack);
    case kToBoolean:
      return ToBoolean(stack);
    case kMid:
      return Mid(stack);
    case kFind:
      return Find(op, stack);
    case kToken:
      return Token(stack);
    case kSpan:
      return Span(op, stack);
    case kCatenate:
      return Catenate(stack);
    default:
      return Value::Number(TRY(stack.PopText(Status::kInvalidParameter)).size());
  }
}

}  // namespace zorv::engine
