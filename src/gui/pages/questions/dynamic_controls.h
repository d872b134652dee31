// Turns a template control into one line for each of its items: boot options, legacy groups, drives, form sets.
#pragma once

#include "gui/pages/questions/statement.h"

namespace zorv::gui {

std::vector<Statement> ExpandDynamicControl(const engine::ControlRecord& control);

// Puts `number` in place of the first numeric conversion. The prompt is a driver's, so the rest stays as it is.
Text NumberedPrompt(TextView prompt, size_t number);

}  // namespace zorv::gui
