// The control that shows a question's value and hands the user's entry to the engine.
#pragma once

#include "engine/forms/records.h"
#include "gui/framework/nodes/node.h"

namespace zorv::gui {

// How a numeric question is shown, and its width and sign.
DisplayBase NumberBaseOf(const engine::ControlRecord& control);
ValueTypeCode NumberTypeOf(const engine::ControlRecord& control);

// Null for a statement without a value control.
NodePtr BuildValueNode(const engine::ControlPtr& control);

// Makes the language at this index of the engine's list the stored one, and shows every page in it.
void ChooseLanguage(uint16_t index);

}  // namespace zorv::gui
