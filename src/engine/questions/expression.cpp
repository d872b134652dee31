#include "engine/questions/expression.h"

#include <algorithm>

#include "engine/forms/database.h"
#include "engine/forms/references.h"
#include "engine/hii/strings.h"
#include "engine/questions/questions.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;
using efi::IfrType;
using Value = ExpressionValue;

constexpr uint64_t kBrowserVersion = 0x0231;

// A rule may refer to itself and a text may double at every step, so an evaluation has limits. No real form nears them.
constexpr size_t kMaxRuleDepth = 16;
constexpr size_t kMaxWork = 1 << 16;  // One for each opcode and for each character produced.

bool IsExpression(Opcode op) {
  return IsConstant(op) || IsComparison(op) || IsArithmetic(op) || IsTextOperator(op) ||
         op.Is(kEqIdVal, kEqIdId, kEqIdValList, kAnd, kOr, kNot, kVersion, kBitwiseNot, kRuleRef, kQuestionRef1,
               kQuestionRef2, kQuestionRef3, kTrue, kFalse, kStringRef1, kStringRef2, kConditional, kZero, kOne, kOnes,
               kUndefined, kDup, kThis);
}

// The question that a check belongs to is the last one in front of it.
ControlPtr FindCheckedQuestion(PageNumber number, Opcode check) {
  const PagePtr page = Database().GetPageRecord(number);
  ControlPtr last;
  for (const ControlPtr& control : page ? page->controls : std::vector<ControlPtr>{}) {
    if (control->question.IsQuestion() && control->question.position() < check.position()) last = control;
  }
  return last;
}

Result<PageNumber> FindRootPageByDevicePath(const Text& path, PageNumber fallback) {
  std::optional<PageNumber> found;
  for (const PagePtr& page : Database().pages) {
    if (!page->present() || (page->parent != 0 && !page->root) || DriverPathText(page->handle) != path) continue;
    if (found) return Status::kInvalidParameter;
    found = page->number;
  }
  return found.value_or(fallback);
}

class Evaluator {
 public:
  Evaluator(const ControlRecord& control, Opcode owner, size_t ruleDepth, size_t& work)
      : control_{control}, owner_{owner}, ruleDepth_{ruleDepth}, work_{work} {}

  Result<Value> Run() {
    for (Opcode op = owner_.Next(); IsExpression(op); op = op.Next()) {
      Value value = TRY(Apply(op));
      work_ += 1 + (value.text ? value.text->size() : 0);
      if (work_ > kMaxWork) return Status::kOutOfResources;
      stack_.Push(std::move(value));
    }
    if (stack_.size() > 1) return Status::kInvalidParameter;
    return stack_.Pop();
  }

 private:
  Result<Value> Apply(Opcode op) {
    if (IsConstant(op)) return ReadConstant(op);
    if (IsComparison(op)) return Value::Boolean(TRY(ApplyComparison(op, stack_)));
    if (IsArithmetic(op)) return Value::Number(TRY(ApplyArithmetic(op, stack_)));
    if (IsTextOperator(op)) return ApplyTextOperator(op, stack_);
    switch (op.code()) {
      case kTrue:
      case kFalse:
        return Value::Boolean(op.Is(kTrue));
      case kZero:
      case kOne:
        return Value{IfrType::kUint8, op.Is(kOne)};
      case kOnes:
        return Value::Number(UINT64_MAX);
      case kVersion:
        return Value{IfrType::kUint16, kBrowserVersion};
      case kUndefined:
        return Value{};
      case kAnd:
      case kOr:
        return Combine(op);
      case kNot:
        return Value::Boolean(!TRY(stack_.PopBoolean()));
      case kBitwiseNot:
        return Value::Number(~TRY(stack_.PopNumber(IfrType::kDate, Status::kInvalidParameter)));
      case kConditional:
        return Choose();
      case kDup:
        return Duplicate();
      default:
        return ApplyReference(op);
    }
  }

  // The operators that reach out to questions, rules and strings.
  Result<Value> ApplyReference(Opcode op) {
    switch (op.code()) {
      case kEqIdVal:
      case kEqIdValList:
        return Value::Boolean(HasListedValue(op));
      case kEqIdId:
        return Value::Boolean(HaveEqualValues(op.U16(field::kOperand), op.U16(field::kSecondOperand)));
      case kQuestionRef1:
        return Value::Number(GetQuestionValue(op.U16(field::kOperand), control_.page));
      case kQuestionRef2:
        return Value::Number(GetQuestionValue(TRY(PopId()), control_.page));
      case kQuestionRef3:
        return Value::Number(GetQuestionValue(TRY(PopId()), TRY(PageNamedBy(op))));
      case kThis:
        return OwnValue();
      case kRuleRef:
        return EvaluateRule(op.U8(field::kOperand));
      case kStringRef1:
        return Value::String(GetString(op.U16(field::kOperand)), op.U16(field::kOperand));
      default:
        return Value::String(GetString(TRY(PopId())).value_or(Text{}));
    }
  }

  Result<Value> Combine(Opcode op) {
    const bool right = TRY(stack_.PopBoolean());
    const bool left = TRY(stack_.PopBoolean());
    return Value::Boolean(op.Is(kAnd) ? left && right : left || right);
  }

  Result<Value> Choose() {
    const Value whenFalse = TRY(stack_.Pop());
    const Value whenTrue = TRY(stack_.Pop());
    return TRY(stack_.PopBoolean()) ? whenTrue : whenFalse;
  }

  Result<Value> Duplicate() {
    const Value top = TRY(stack_.Pop());
    stack_.Push(top);
    return top;
  }

  Result<uint16_t> PopId() {
    const uint64_t id = TRY(stack_.PopNumber(IfrType::kUint64, Status::kNotFound));
    if (id > UINT16_MAX) return Status::kNotFound;
    return static_cast<uint16_t>(id);
  }

  std::optional<Text> GetString(efi::StringId id) const {
    return id == 0 ? std::nullopt : HiiGetString(control_.handle, id);
  }

  static uint64_t GetQuestionValue(efi::QuestionId id, PageNumber page) {
    const ControlPtr question = id == 0 ? nullptr : FindQuestion(page, id);
    return question ? ReadQuestionNumber(*question) : 0;
  }

  bool HasListedValue(Opcode op) const {
    const uint64_t value = GetQuestionValue(op.U16(field::kOperand), control_.page);
    const bool isItem = control_.item && control_.item->comparison == op;
    if (op.Is(kEqIdVal)) return value == (isItem ? control_.item->index : op.U16(field::kSecondOperand));

    const size_t room = op.BytesFrom(field::kThirdOperand).size() / sizeof(uint16_t);
    for (size_t place = 0; place < std::min<size_t>(op.U16(field::kSecondOperand), room); ++place) {
      const uint16_t listed =
          isItem && place == 0 ? control_.item->index : op.U16(field::kThirdOperand + place * sizeof(uint16_t));
      if (static_cast<uint16_t>(value) == listed) return true;
    }
    return false;
  }

  bool HaveEqualValues(efi::QuestionId leftId, efi::QuestionId rightId) const {
    const ControlPtr left = FindQuestion(control_.page, leftId);
    const ControlPtr right = FindQuestion(control_.page, rightId);
    if (left && right && left->question.Is(kString) && right->question.Is(kString)) {
      return ReadQuestionText(*left) == ReadQuestionText(*right);
    }
    return (left ? ReadQuestionNumber(*left) : 0) == (right ? ReadQuestionNumber(*right) : 0);
  }

  Result<PageNumber> PageNamedBy(Opcode reference) const {
    if (const Guid formSet = reference.GuidAt(field::kSecondOperand); formSet != Guid{}) {
      const PagePtr page = Database().FindPageByFormSetGuid(formSet);
      if (!page) return Status::kInvalidParameter;
      return page->number;
    }
    const Text path = GetString(reference.U16(field::kOperand)).value_or(Text{});
    if (path.empty()) return control_.page;
    return FindRootPageByDevicePath(path, control_.page);
  }

  Result<Value> OwnValue() const {
    if (!owner_.IsCheck()) return Value::Number(ReadQuestionNumber(control_));
    const ControlPtr question = FindCheckedQuestion(control_.page, owner_);
    if (!question) return Status::kNotFound;
    if (!question->question.Is(kString)) return Value::Number(ReadQuestionNumber(*question));
    Text text = ReadQuestionText(*question);
    if (text.empty()) return Status::kNotStarted;
    return Value::String(std::move(text));
  }

  Result<Value> EvaluateRule(uint8_t id) {
    const PagePtr page = Database().GetPageRecord(control_.page);
    if (!page || ruleDepth_ == kMaxRuleDepth) return Status::kInvalidParameter;
    const auto rule = std::ranges::find_if(page->controls, [id](const ControlPtr& control) {
      return control->type == ControlType::kRule && control->questionId == id;
    });
    if (rule == page->controls.end()) return Status::kNotFound;
    return Evaluator{**rule, (*rule)->question, ruleDepth_ + 1, work_}.Run();
  }

  const ControlRecord& control_;
  const Opcode owner_;
  const size_t ruleDepth_;
  size_t& work_;
  ValueStack stack_;
};

}  // namespace

Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, Opcode owner) {
  size_t work = 0;
  return Evaluator{control, owner, 0, work}.Run();
}

Result<std::vector<uint8_t>> EvaluateDefaultExpression(const ControlRecord& control, efi::DefaultId store) {
  for (const Opcode op : control.question.Scope()) {
    if (!op.Is(kDefault) || !op.opensScope() || op.U16(field::kOperand) != store) continue;
    const Value value = TRY(EvaluateExpression(control, op.Next().Is(kValue) ? op.Next() : op));
    if (value.type > IfrType::kString) return Status::kUnsupported;
    std::vector<uint8_t> stored(GetQuestionStorageWidth(control));
    CopyBytes(stored, value.text ? ElementBytes(*value.text) : BytesOf(value.number));
    return stored;
  }
  return Status::kNotFound;
}

}  // namespace zorv::engine
