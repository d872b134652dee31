// What a question's IFR says about it, whatever its value is.

#include "engine/parser/control_parser.h"
#include "engine/questions/questions.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

enum class Limit { kMinimum, kMaximum, kStep };

size_t NumberWidth(Opcode question) { return size_t{1} << (question.U8(field::kKindFlags) & efi::kIfrNumericSizeMask); }

uint64_t ReadLimit(Opcode question, Limit limit) {
  const auto read = [&](size_t start, size_t width) {
    return question.Number(start + static_cast<size_t>(limit) * width, width);
  };
  if (question.Is(kNumeric)) return read(field::kNumericLimits, NumberWidth(question));
  if (limit == Limit::kStep) return 0;
  if (question.Is(kPassword)) return read(field::kTextLimits, sizeof(uint16_t));
  return question.Is(kString) ? read(field::kTextLimits, sizeof(uint8_t)) : 0;
}

}  // namespace

uint64_t GetQuestionMinimum(const ControlRecord& control) { return ReadLimit(control.question, Limit::kMinimum); }

uint64_t GetQuestionMaximum(const ControlRecord& control) { return ReadLimit(control.question, Limit::kMaximum); }

uint64_t GetQuestionStep(const ControlRecord& control) { return ReadLimit(control.question, Limit::kStep); }

NumberDisplay GetNumberDisplay(const ControlRecord& control) {
  if (!control.question.Is(kNumeric)) return NumberDisplay::kHexadecimal;
  switch (control.question.U8(field::kKindFlags) & efi::kIfrDisplayMask) {
    case efi::kIfrDisplaySigned:
      return NumberDisplay::kSigned;
    case efi::kIfrDisplayHex:
      return NumberDisplay::kHexadecimal;
    default:
      return NumberDisplay::kUnsigned;
  }
}

efi::StringId GetSecondTextId(const ControlRecord& control) {
  return control.question.Is(kText) ? control.question.U16(field::kSecondText) : efi::StringId{0};
}

size_t GetQuestionStorageWidth(const ControlRecord& control) {
  switch (control.question.code()) {
    case kOneOf:
    case kNumeric:
      return NumberWidth(control.question);
    case kCheckbox:
      return sizeof(efi::Boolean);
    case kPassword:
    case kString:
      return GetQuestionMaximum(control) * sizeof(char16_t);
    case kDate:
      return sizeof(efi::HiiDate);
    case kTime:
      return sizeof(efi::HiiTime);
    case kOrderedList:
      return GetOptionValueWidth(control) * control.question.U8(field::kMaxContainers);
    default:
      return 0;
  }
}

size_t GetOptionValueWidth(Opcode option) {
  const efi::IfrType type{option.U8(field::kOptionType)};
  return type <= efi::IfrType::kUint64 ? IfrTypeWidth(type) : sizeof(uint8_t);
}

size_t GetOptionValueWidth(const ControlRecord& control) {
  return GetOptionValueWidth(control.question.FindInScope(kOneOfOption));
}

}  // namespace zorv::engine
