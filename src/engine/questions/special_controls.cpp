#include "engine/questions/special_controls.h"

#include <algorithm>

#include "engine/forms/database.h"
#include "engine/forms/setup_data.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

const SpecialControlRecord* FindSpecialRecord(VariableIndex index) {
  const VariableRecord* variable = Database().FindVariable(index);
  if (!variable) return nullptr;
  const std::vector<SpecialControlRecord>& records = StaticSetupData().specialControls;
  const auto found = std::ranges::find(records, variable->guid, &SpecialControlRecord::variableGuid);
  return found == records.end() ? nullptr : &*found;
}

uint16_t ComparedValue(const ControlRecord& control, Opcode comparison) {
  if (control.item && control.item->comparison == comparison) return control.item->index;
  return comparison.U16(comparison.Is(kEqIdVal) ? field::kSecondOperand : field::kThirdOperand);
}

}  // namespace

std::optional<SpecialControl> GetConditionCompareValue(const ControlRecord& control) {
  for (const Opcode condition : EnclosingConditions(control.condition, control.question)) {
    const Opcode comparison = condition.Next().Is(kNot) ? condition.Next().Next() : condition.Next();
    if (!condition.Is(kSuppressIf, kGrayOutIf) || !comparison.Is(kEqIdVal, kEqIdValList)) continue;
    const ControlPtr compared = FindQuestion(control.page, comparison.U16(field::kOperand));
    if (const SpecialControlRecord* record = compared ? FindSpecialRecord(compared->variable) : nullptr) {
      return SpecialControl{record, compared->variable, ComparedValue(control, comparison), comparison};
    }
  }
  return std::nullopt;
}

ControlPtr CopyDynamicControl(const ControlRecord& control, uint16_t index) {
  auto copy = std::make_shared<ControlRecord>(control);
  if (const std::optional<SpecialControl> special = GetConditionCompareValue(control)) {
    copy->item = DynamicItem{special->comparison, index};
  }
  // They were the template's, not those of this item.
  copy->manufacturingDefault.clear();
  copy->standardDefault.clear();
  copy->defaults.clear();
  return copy;
}

std::optional<uint16_t> GetSuppressIfValue(const ControlRecord& control) {
  if (!control.condition.Is(kSuppressIf)) return std::nullopt;
  Opcode innermost;
  for (const Opcode condition : EnclosingConditions(control.condition, control.question)) {
    if (condition.Is(kSuppressIf)) innermost = condition;
  }
  for (const Opcode op : innermost.Scope()) {
    if (op == control.question) break;
    if (op.Is(kEqIdVal)) return ComparedValue(control, op);
  }
  return std::nullopt;
}

}  // namespace zorv::engine
