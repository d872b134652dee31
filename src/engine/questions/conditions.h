// Whether a control is shown, grayed or hidden, and the checks that forms make before a page is left or saved.
#pragma once

#include "engine/forms/records.h"

namespace zorv::engine {

enum class ControlCondition : uint8_t { kNone = 0, kSuppress = 1, kGrayOut = 3, kInconsistent = 4, kNoSubmit = 5 };

ControlCondition EvaluateControlCondition(const ControlRecord& control);
// Whether the expression of one condition or check holds for a control. One that cannot be evaluated does not.
bool ConditionHolds(const ControlRecord& control, Opcode condition);

// Both show the message of the first check that holds, and return whether they did.
bool RunInconsistentCheck(const PageRecord& page);
bool RunNoSubmitCheck();

}  // namespace zorv::engine
