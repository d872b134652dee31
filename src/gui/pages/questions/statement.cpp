#include "gui/pages/questions/statement.h"

#include "engine/hii/strings.h"
#include "engine/questions/conditions.h"
#include "engine/questions/special_controls.h"
#include "gui/pages/questions/dynamic_controls.h"

namespace zorv::gui {
namespace {

using engine::ControlType;

bool HasRow(ControlType type) {
  return type != ControlType::kNone && type != ControlType::kInconsistent && type != ControlType::kNoSubmit &&
         type != ControlType::kRule;
}

}  // namespace

Statement StatementOf(const engine::ControlPtr& control) {
  return {control, [control] { return engine::HiiText(control->handle, control->prompt); }};
}

bool IsDynamicControl(const engine::ControlRecord& control) {
  const auto special = engine::GetConditionCompareValue(control);
  return special && special->isTemplate();
}

std::vector<Statement> ListStatements(const std::vector<engine::ControlPtr>& controls) {
  std::vector<Statement> statements;
  for (const engine::ControlPtr& control : controls) {
    if (!HasRow(control->type)) continue;
    if (IsDynamicControl(*control)) {
      for (Statement& item : ExpandDynamicControl(*control)) statements.push_back(std::move(item));
    } else {
      statements.push_back(StatementOf(control));
    }
  }
  return statements;
}

ControlState ConditionState(const engine::ControlRecord& control) {
  switch (engine::EvaluateControlCondition(control)) {
    case engine::ControlCondition::kSuppress:
      return ControlState::kSuppressed;
    case engine::ControlCondition::kGrayOut:
      return ControlState::kGrayed;
    default:
      return ControlState::kNormal;
  }
}

ControlState ComputeNodeState(const engine::ControlRecord& control) {
  const ControlState state = ConditionState(control);
  return state == ControlState::kNormal && control.readOnly ? ControlState::kGrayed : state;
}

}  // namespace zorv::gui
