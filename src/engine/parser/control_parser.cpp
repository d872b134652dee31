#include "engine/parser/control_parser.h"

#include <algorithm>

#include "engine/questions/questions.h"
#include "engine/questions/special_controls.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

constexpr Guid kExtendedCheckboxGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

constexpr efi::DefaultId kManufacturingDefaultId = 0x20;

// A refresh code counts fifths of a second.
constexpr unsigned kRefreshCodePerSecond = 5;
constexpr unsigned kMaxRefreshCode = 0xFF;

bool IsExtendedCheckbox(Opcode checkbox) {
  for (const Opcode inner : checkbox.Scope()) {
    if (inner.Is(kGuid) && inner.GuidAt(field::kOperand) == kExtendedCheckboxGuid) return true;
  }
  return false;
}

std::vector<uint8_t> ReadIfrValue(efi::IfrType type, ByteSpan bytes) {
  std::vector<uint8_t> value(type == efi::IfrType::kBuffer ? bytes.size() : IfrTypeWidth(type));
  CopyBytes(value, bytes);
  return value;
}

// A default whose expression is nothing but a constant is known without evaluating it.
std::optional<std::vector<uint8_t>> ReadConstantExpression(Opcode defaultOp) {
  const Opcode value = defaultOp.Next();
  if (!value.Is(kValue) || !value.opensScope()) return std::nullopt;
  const Opcode constant = value.Next();
  if (!constant.Is(kUint8, kUint16, kUint32, kUint64) || constant.opensScope() || !constant.Next().Is(kEnd)) {
    return std::nullopt;
  }
  const auto type = static_cast<efi::IfrType>(ToUnderlying(constant.code()) - ToUnderlying(kUint8));
  return ReadIfrValue(type, constant.BytesFrom(field::kOperand));
}

// Collects a question's defaults, which end up all of one width.
class DefaultsReader {
 public:
  explicit DefaultsReader(ControlRecord& control) : control_{control} {}

  void ReadCheckboxFlags(uint8_t flags) {
    if (!(flags & (efi::kIfrCheckboxDefault | efi::kIfrCheckboxManufacturingDefault))) return;
    width_ = 1;
    control_.standardDefault = {(flags & efi::kIfrCheckboxDefault) != 0};
    control_.manufacturingDefault = {(flags & efi::kIfrCheckboxManufacturingDefault) != 0};
  }

  void ReadOption(Opcode option) {
    const uint8_t flags = option.U8(field::kOptionFlags);
    if (!(flags & (efi::kIfrOptionDefault | efi::kIfrOptionManufacturingDefault))) return;
    const auto value = ReadIfrValue(efi::IfrType{option.U8(field::kOptionType)}, option.BytesFrom(field::kOptionValue));
    width_ = value.size();
    if (flags & efi::kIfrOptionDefault) control_.standardDefault = value;
    if (flags & efi::kIfrOptionManufacturingDefault) control_.manufacturingDefault = value;
  }

  void ReadDefault(Opcode op) {
    const efi::DefaultId id = op.U16(field::kOperand);
    const efi::IfrType type{op.U8(field::kDefaultType)};
    std::optional<std::vector<uint8_t>> constant;
    // Whatever its type says, a default with a scope is the value of the expression in it.
    if (op.opensScope()) {
      constant = ReadConstantExpression(op);
    } else if (type != efi::IfrType::kOther) {
      constant = ReadIfrValue(type, op.BytesFrom(field::kDefaultValue));
    }
    if (!constant) {
      control_.defaultByExpression = true;
      return;
    }
    std::vector<uint8_t> value = *std::move(constant);
    const bool fillsQuestion = control_.question.Is(kOneOf, kNumeric, kCheckbox, kOrderedList);
    width_ = fillsQuestion ? GetQuestionStorageWidth(control_) : value.size();
    if (id == efi::kStandardDefaultId) control_.standardDefault = value;
    if (id == kManufacturingDefaultId) control_.manufacturingDefault = value;
    control_.defaults.push_back({id, std::move(value)});
  }

  void Finish() {
    control_.standardDefault.resize(width_);
    control_.manufacturingDefault.resize(width_);
    for (DefaultEntry& entry : control_.defaults) entry.value.resize(width_);
  }

 private:
  ControlRecord& control_;
  size_t width_ = 0;
};

uint8_t InitialRefreshCode(const ControlRecord& control) {
  const Opcode question = control.question;
  if (question.Is(kAction)) return GetSuppressIfValue(control) == kSelfRefreshingAction ? 1 : 0;
  const bool showsClock =
      question.Is(kDate, kTime) && (question.U8(field::kKindFlags) & efi::kIfrStorageMask) == efi::kIfrStorageClock;
  return showsClock ? kRefreshCodePerSecond : 0;
}

void ParseQuestionScope(ControlRecord& control) {
  const Opcode question = control.question;
  const uint8_t flags = question.U8(field::kQuestionFlags);
  control.readOnly = flags & efi::kIfrQuestionReadOnly;
  control.interactive = flags & efi::kIfrQuestionCallback;
  control.resetRequired = flags & efi::kIfrQuestionResetRequired;
  control.refreshCode = InitialRefreshCode(control);

  DefaultsReader defaults{control};
  if (question.Is(kCheckbox)) defaults.ReadCheckboxFlags(question.U8(field::kKindFlags));
  for (const Opcode inner : question.Scope()) {
    switch (inner.code()) {
      case kOneOfOption:
        defaults.ReadOption(inner);
        break;
      case kDefault:
        defaults.ReadDefault(inner);
        break;
      case kLocked:
        control.readOnly = true;
        break;
      case kRefresh:
        control.refreshCode =
            static_cast<uint8_t>(std::min(inner.U8(field::kOperand) * kRefreshCodePerSecond, kMaxRefreshCode));
        break;
      case kRefreshId:
        control.hasRefreshEvent = true;
        break;
      case kVarStoreDevice:
        control.devicePathString = inner.U16(field::kOperand);
        break;
      default:
        break;
    }
  }
  defaults.Finish();
}

}  // namespace

std::optional<ControlType> ControlTypeOf(Opcode op) {
  static constexpr std::pair<efi::IfrOp, ControlType> kTypes[] = {
      {kOneOf, ControlType::kOneOf},
      {kCheckbox, ControlType::kCheckbox},
      {kNumeric, ControlType::kNumeric},
      {kRef, ControlType::kSubmenu},
      {kText, ControlType::kText},
      {kSubtitle, ControlType::kSubtitle},
      {kDate, ControlType::kDate},
      {kTime, ControlType::kTime},
      {kString, ControlType::kString},
      {kPassword, ControlType::kPassword},
      {kOrderedList, ControlType::kOrderedList},
      {kAction, ControlType::kAction},
      {kResetButton, ControlType::kResetButton},
      {kInconsistentIf, ControlType::kInconsistent},
      {kNoSubmitIf, ControlType::kNoSubmit},
      {kRule, ControlType::kRule},
      {kLocked, ControlType::kNone},
      {kModalTag, ControlType::kNone},
  };
  if (op.Is(kCheckbox) && IsExtendedCheckbox(op)) return ControlType::kCheckboxExt;
  for (const auto& [code, type] : kTypes) {
    if (op.Is(code)) return type;
  }
  return std::nullopt;
}

ControlRecord ParseControl(Opcode op, Opcode condition) {
  ControlRecord control;
  control.type = ControlTypeOf(op).value_or(ControlType::kNone);
  if (op.IsCheck()) {
    control.condition = condition ? condition : op;
    return control;
  }
  control.question = op;
  control.condition = condition;
  if (op.Is(kRule)) {
    control.questionId = op.U8(field::kOperand);
    control.condition = op.Next();
  }
  const bool hasId = op.IsQuestion() || op.Is(kResetButton);
  if (hasId) control.questionId = op.U16(field::kQuestionId);
  if (hasId || op.Is(kText)) control.help = op.U16(field::kHelp);
  if (hasId || op.Is(kText, kSubtitle)) control.prompt = op.U16(field::kPrompt);
  if (op.Is(kRef)) control.destinationQuestion = op.U16(field::kRefQuestion);
  if (op.IsQuestion()) ParseQuestionScope(control);
  return control;
}

bool HasMapExpressions(Opcode op) {
  return op.IsQuestion() && (op.FindInScope(kMap) || op.FindInScope(kRead) || op.FindInScope(kWrite));
}

void BindVariable(ControlRecord& control, VariableIndex variable, const SetupDatabase& database) {
  if (const VariableRecord* record = database.FindVariable(variable)) {
    control.variable = variable;
    // Every question of a name/value store has a variable to itself.
    control.offset = record->kind == StoreKind::kNameValue ? 0 : control.question.U16(field::kVarStoreInfo);
    return;
  }
  control.variable = kNoVariable;
  if (GetQuestionStorageWidth(control) != 0) control.ownValue = std::make_shared<std::vector<uint8_t>>();
}

size_t IfrTypeWidth(efi::IfrType type) {
  switch (type) {
    case efi::IfrType::kUint8:
    case efi::IfrType::kBoolean:
      return sizeof(uint8_t);
    case efi::IfrType::kUint16:
    case efi::IfrType::kString:
      return sizeof(uint16_t);
    case efi::IfrType::kUint32:
      return sizeof(uint32_t);
    case efi::IfrType::kUint64:
      return sizeof(uint64_t);
    case efi::IfrType::kTime:
      return sizeof(efi::HiiTime);
    case efi::IfrType::kDate:
      return sizeof(efi::HiiDate);
    case efi::IfrType::kRef:
      return sizeof(efi::HiiRef);
    default:
      return 0;
  }
}

}  // namespace zorv::engine
