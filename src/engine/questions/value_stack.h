// The values of IFR expressions, the stack they are worked on, and the operators that need nothing but that stack.
#pragma once

#include <optional>
#include <vector>

#include "base/result.h"
#include "base/text.h"
#include "engine/forms/opcode.h"

namespace zorv::engine {

// A text is held as such, not as a string id, so that evaluating adds nothing to the HII database.
struct ExpressionValue {
  efi::IfrType type = efi::IfrType::kOther;  // kOther is a missing value.
  uint64_t number = 0;
  std::optional<Text> text = std::nullopt;  // A kString without it names a string that does not exist.
  efi::StringId stringId = 0;               // Of a kString that the forms name, whether or not it exists.

  static ExpressionValue Number(uint64_t number) { return {efi::IfrType::kUint64, number}; }
  static ExpressionValue Boolean(bool value) { return {efi::IfrType::kBoolean, value}; }
  static ExpressionValue String(std::optional<Text> text, efi::StringId id = 0) {
    return {efi::IfrType::kString, 0, std::move(text), id};
  }
};

// Numbers compare as signed, texts by character, and a string named by id equals itself. Negative, zero or positive.
Result<int> CompareValues(const ExpressionValue& left, const ExpressionValue& right);

// Every Pop fails with kAccessDenied on an empty stack, and with `mismatch` for a value of another type.
class ValueStack {
 public:
  size_t size() const { return values_.size(); }
  void Push(ExpressionValue value) { values_.push_back(std::move(value)); }
  Result<ExpressionValue> Pop();
  Result<uint64_t> PopNumber(efi::IfrType highestType, Status mismatch);
  Result<bool> PopBoolean();
  Result<Text> PopText(Status mismatch = Status::kUnsupported);

 private:
  std::vector<ExpressionValue> values_;
};

bool IsConstant(Opcode op);
bool IsComparison(Opcode op);
bool IsArithmetic(Opcode op);
bool IsTextOperator(Opcode op);

// Each takes its operands from the stack and returns its result.
ExpressionValue ReadConstant(Opcode op);
Result<bool> ApplyComparison(Opcode op, ValueStack& stack);
Result<uint64_t> ApplyArithmetic(Opcode op, ValueStack& stack);
Result<ExpressionValue> ApplyTextOperator(Opcode op, ValueStack& stack);

}  // namespace zorv::engine
