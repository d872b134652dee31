#include "textui/setup/edit_hooks.h"

#include "textui/setup/controls/date_time_controls.h"
#include "textui/setup/controls/numeric_control.h"

namespace zorv::textui {
namespace {

template <typename Control>
Status DrawNothing(Control&) {
  return Status::kUnsupported;
}

// Nothing when the control is not to see the action.
std::optional<ControlAction> MeaningOnRow(const DateTimeControl& control, const Action& action) {
  if (!control.focused() || control.record().readOnly) return std::nullopt;
  const bool onRow = action.mouse() && static_cast<int>(action.mouse()->row) == control.area().row;
  if (action.key() || (onRow && action.Meaning() == ControlAction::kSelect)) return action.Meaning();
  return std::nullopt;
}

Status HookDateHandleAction(DateControl& control, Action& action) {
  if (action.isTick()) return control.OnTick();
  switch (const ControlAction meaning = MeaningOnRow(control, action).value_or(ControlAction::kNone)) {
    case ControlAction::kNext:
    case ControlAction::kSelect:
    case ControlAction::kPrevious:
      control.SelectNeighbourField(meaning == ControlAction::kPrevious ? -1 : 1);
      return Status::kSuccess;
    case ControlAction::kPlus:
    case ControlAction::kMinus:
      return control.StepField(meaning == ControlAction::kPlus ? 1 : -1);
    case ControlAction::kAbort:
      return control.CancelEdit();
    case ControlAction::kNumeric:
      return control.TypeDigit(action.key()->character);
    default:
      return Status::kUnsupported;
  }
}

Status HookTimeHandleAction(TimeControl& control, Action& action) {
  if (action.isTick()) return control.OnTick();
  const std::optional<ControlAction> meaning = MeaningOnRow(control, action);
  return meaning ? control.Edit(*meaning, action) : Status::kUnsupported;
}

Status HookNumericHandleAction(NumericControl& control, Action& action) {
  return action.isTick() ? control.OnTick() : Status::kUnsupported;
}

}  // namespace

void InstallDateTimeEditHooks() {
  MethodsOf<DateControl>() = {.draw = DrawNothing, .handleAction = HookDateHandleAction};
  MethodsOf<TimeControl>().handleAction = HookTimeHandleAction;
  MethodsOf<NumericControl>() = {.draw = DrawNothing, .handleAction = HookNumericHandleAction};
}

}  // namespace zorv::textui
