#include "engine/questions/value_stack.h"

#include "engine/parser/control_parser.h"

namespace zorv::engine {

using enum efi::IfrOp;
using efi::IfrType;

Result<int> CompareValues(const ExpressionValue& left, const ExpressionValue& right) {
  if (left.type >= IfrType::kOther || right.type >= IfrType::kOther) return Status::kInvalidParameter;
  if (left.type != IfrType::kString && right.type != IfrType::kString) {
    const auto a = static_cast<int64_t>(left.number);
    const auto b = static_cast<int64_t>(right.number);
    return (a > b) - (a < b);
  }
  if (left.type == right.type && left.stringId != 0 && left.stringId == right.stringId) return 0;
  if (!left.text || !right.text) return Status::kInvalidParameter;
  return left.text->compare(*right.text);
}

Result<ExpressionValue> ValueStack::Pop() {
  if (values_.empty()) return Status::kAccessDenied;
  ExpressionValue top = std::move(values_.back());
  values_.pop_back();
  return top;
}

Result<uint64_t> ValueStack::PopNumber(IfrType highestType, Status mismatch) {
  const ExpressionValue top = TRY(Pop());
  if (top.type > highestType) return mismatch;
  return top.number;
}

Result<bool> ValueStack::PopBoolean() {
  const ExpressionValue top = TRY(Pop());
  if (top.type != IfrType::kBoolean) return Status::kInvalidParameter;
  return top.number != 0;
}

Result<Text> ValueStack::PopText(Status mismatch) {
  ExpressionValue top = TRY(Pop());
  if (top.type != IfrType::kString) return mismatch;
  if (!top.text) return Status::kNotFound;
  return *std::move(top.text);
}

bool IsConstant(Opcode op) { return op.Is(kUint8, kUint16, kUint32, kUint64); }

bool IsComparison(Opcode op) { return op.Is(kEqual, kNotEqual, kGreaterThan, kGreaterEqual, kLessThan, kLessEqual); }

bool IsArithmetic(Opcode op) {
  return op.Is(kBitwiseAnd, kBitwiseOr, kShiftLeft, kShiftRight, kAdd, kSubtract, kMultiply, kDivide, kModulo);
}

ExpressionValue ReadConstant(Opcode op) {
  const auto type = static_cast<IfrType>(ToUnderlying(op.code()) - ToUnderlying(kUint8));
  return {type, op.Number(field::kOperand, IfrTypeWidth(type))};
}

Result<bool> ApplyComparison(Opcode op, ValueStack& stack) {
  const ExpressionValue right = TRY(stack.Pop());
  const int order = TRY(CompareValues(TRY(stack.Pop()), right));
  if (order == 0) return op.Is(kEqual, kGreaterEqual, kLessEqual);
  return order > 0 ? op.Is(kNotEqual, kGreaterThan, kGreaterEqual) : op.Is(kNotEqual, kLessThan, kLessEqual);
}

Result<uint64_t> ApplyArithmetic(Opcode op, ValueStack& stack) {
  constexpr uint64_t kShiftMask = 63;
  const uint64_t right = TRY(stack.PopNumber(IfrType::kDate, Status::kInvalidParameter));
  const uint64_t left = TRY(stack.PopNumber(IfrType::kDate, Status::kInvalidParameter));
  const auto factor = static_cast<uint32_t>(right);
  switch (op.code()) {
    case kBitwiseAnd:
      return left & right;
    case kBitwiseOr:
      return left | right;
    case kShiftLeft:
      return left << (right & kShiftMask);
    case kShiftRight:
      return left >> (right & kShiftMask);
    case kAdd:
      return left + right;
    case kSubtract:
      return left - right;
    case kMultiply:
      return left * factor;
    default:
      if (factor == 0) return Status::kInvalidParameter;
      return op.Is(kDivide) ? left / factor : left % factor;
  }
}

}  // namespace zorv::engine
