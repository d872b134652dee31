// The smaller language of the questions in a standard FORM_MAP, which can read and write variables directly.

#include "engine/forms/database.h"
#include "engine/parser/control_parser.h"
#include "engine/questions/expression.h"
#include "engine/questions/questions.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;
using efi::IfrType;
using Value = ExpressionValue;

class MapEvaluator {
 public:
  explicit MapEvaluator(const ControlRecord& control) : control_{control} {}

  // Fails when the result is undefined.
  Result<Value> Run(Opcode owner) {
    Opcode::ScopeWalk walk = owner.Scope();
    while (walk != walk.end()) {
      const Opcode op = *walk;
      TRY(op.Is(kMap) ? Map(op) : Step(op));
      const Opcode next = op.Is(kMap) ? op.AfterScope() : op.Next();
      while (walk != walk.end() && *walk != next) ++walk;
    }
    return stack_.Pop();
  }

 private:
  // Opcodes that this language does not have are passed over.
  Status Step(Opcode op) {
    if (op.Is(kUndefined)) return Status::kNotFound;
    if (IsConstant(op)) stack_.Push(ReadConstant(op));
    if (IsComparison(op)) stack_.Push({IfrType::kUint8, TRY(ApplyComparison(op, stack_))});
    if (IsArithmetic(op)) stack_.Push(Value::Number(TRY(ApplyArithmetic(op, stack_))));
    if (op.Is(kConditional)) stack_.Push(TRY(Choose()));
    if (op.Is(kGet, kSet)) stack_.Push(TRY(AccessVariable(op)));
    if (op.Is(kThis)) stack_.Push(Value::Number(ReadQuestionNumber(control_)));
    return Status::kSuccess;
  }

  Result<Value> Choose() {
    const Value whenFalse = TRY(stack_.Pop());
    const Value whenTrue = TRY(stack_.Pop());
    return static_cast<uint8_t>(TRY(stack_.Pop()).number) != 0 ? whenTrue : whenFalse;
  }

  Result<Value> AccessVariable(Opcode op) {
    const auto index = Database().FindVariableByVarStore(control_.handle, op.U16(field::kOperand));
    if (!index) return Status::kNotFound;
    const size_t offset = op.U16(field::kSecondOperand);
    const size_t width = IfrTypeWidth(IfrType{op.U8(field::kThirdOperand)});
    if (op.Is(kSet)) {
      const Value value = TRY(stack_.Pop());
      TRY(WriteEditValue(*index, offset, Clip(BytesOf(value.number), 0, width)));
      return value;
    }
    uint64_t number = 0;
    TRY(ReadEditValue(*index, offset, Clip(MutableBytesOf(number), 0, width)));
    return Value::Number(number);
  }

  // The scope holds pairs of single opcodes: what to match, and what that gives.
  Status Map(Opcode map) {
    const Value key = TRY(stack_.Pop());
    Value match;
    for (Opcode op = map.opensScope() ? map.Next() : Opcode{}; op && !op.Is(kEnd); op = op.Next().Next()) {
      match = TRY(EvaluateAlone(op));
      if (CompareValues(key, match).valueOr(1) != 0) continue;
      match = TRY(EvaluateAlone(op.Next()));
      break;
    }
    stack_.Push(std::move(match));
    return Status::kSuccess;
  }

  Result<Value> EvaluateAlone(Opcode op) const {
    MapEvaluator inner{control_};
    TRY(inner.Step(op));
    return inner.stack_.Pop();
  }

  const ControlRecord& control_;
  ValueStack stack_;
};

}  // namespace

void RunMapExpressions(const ControlRecord& control) {
  for (const Opcode op : control.question.Scope()) {
    if (op.Is(kRead)) {
      const Result<Value> value = MapEvaluator{control}.Run(op);
      if (value) IgnoreError(WriteQuestionNumber(control, value->number));
    } else if (op.Is(kWrite)) {
      IgnoreError(MapEvaluator{control}.Run(op));
    } else if (op.Is(kDefault) && op.Next().Is(kValue)) {
      IgnoreError(MapEvaluator{control}.Run(op.Next()));
    }
  }
}

}  // namespace zorv::engine
