// One line of a form: an engine control and the prompt it is shown with.
#pragma once

#include <vector>

#include "engine/forms/records.h"
#include "gui/pages/page_builder.h"

namespace zorv::gui {

struct Statement {
  engine::ControlPtr control;
  TextSource prompt;
};

// With the control's own prompt.
Statement StatementOf(const engine::ControlPtr& control);

// Whether the control stands for a list that is only known at run time, such as the boot options.
bool IsDynamicControl(const engine::ControlRecord& control);

// The lines for a list of controls: none for checks and rules, and one for each item of a dynamic control.
std::vector<Statement> ListStatements(const std::vector<engine::ControlPtr>& controls);

// Hidden or grayed as the control's conditions say; a read-only control is grayed as well.
ControlState ComputeNodeState(const engine::ControlRecord& control);
// By the conditions alone, for a control that is named rather than edited: a read-only question can still be chosen.
ControlState ConditionState(const engine::ControlRecord& control);

}  // namespace zorv::gui
