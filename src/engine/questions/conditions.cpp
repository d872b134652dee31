#include "engine/questions/conditions.h"

#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/questions/expression.h"
#include "engine/state.h"
#include "strings/engine.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

ControlCondition ConditionByAccess(AccessClass access) {
  if (State().accessLevel != AccessLevel::kUser) return ControlCondition::kNone;
  if (access == AccessClass::kHiddenFromUser) return ControlCondition::kSuppress;
  return access == AccessClass::kGrayedForUser ? ControlCondition::kGrayOut : ControlCondition::kNone;
}

// A check has no opcode of its own on record: it is the first one from its condition on.
Opcode OpcodeOf(const ControlRecord& control) {
  Opcode op = control.question ? control.question : control.condition;
  while (!control.question && op && !op.IsCheck()) op = op.Next();
  return op;
}

ControlCondition ConditionByExpressions(const ControlRecord& control) {
  const Opcode start = control.condition;
  if (start.IsCheck()) {
    if (!ConditionHolds(control, start)) return ControlCondition::kNone;
    return start.Is(kInconsistentIf) ? ControlCondition::kInconsistent : ControlCondition::kNoSubmit;
  }
  if (!start.IsCondition()) return ControlCondition::kNone;
  ControlCondition result = ControlCondition::kNone;
  for (const Opcode condition : EnclosingConditions(start, OpcodeOf(control))) {
    if (!condition.IsCondition() || !ConditionHolds(control, condition)) continue;
    if (!condition.Is(kGrayOutIf)) return ControlCondition::kSuppress;
    result = ControlCondition::kGrayOut;
  }
  return result;
}

bool RunChecks(const std::vector<ControlPtr> controls, ControlType type, ControlCondition failed, efi::StringId title) {
  for (const ControlPtr& check : controls) {
    if (check->type != type || EvaluateControlCondition(*check) != failed) continue;
    return ShowMessageBox(EngineText(title), HiiText(check->handle, check->condition.U16(field::kOperand))).status() !=
           Status::kNotFound;
  }
  return false;
}

}  // namespace

ControlCondition EvaluateControlCondition(const ControlRecord& control) {
  if (control.hasMapExpressions) RunMapExpressions(control);
  return control.access == AccessClass::kByCondition ? ConditionByExpressions(control)
                                                     : ConditionByAccess(control.access);
}

bool ConditionHolds(const ControlRecord& control, Opcode condition) {
  const Result<ExpressionValue> value = EvaluateExpression(control, condition);
  return value && value->type <= efi::IfrType::kBoolean && value->number != 0;
}

bool RunInconsistentCheck(const PageRecord& page) {
  return RunChecks(page.controls, ControlType::kInconsistent, ControlCondition::kInconsistent,
                   str::kInconsistencyError);
}

bool RunNoSubmitCheck() {
  return RunChecks(Database().AllControls(), ControlType::kNoSubmit, ControlCondition::kNoSubmit, str::kSubmitError);
}

}  // namespace zorv::engine
