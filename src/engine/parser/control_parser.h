// Reads one question, statement, check or rule, with everything inside its scope.
#pragma once

#include <optional>

#include "engine/forms/database.h"

namespace zorv::engine {

// Nothing for an opcode that makes no control.
std::optional<ControlType> ControlTypeOf(Opcode op);

// Fills in all that the IFR alone decides. `condition` is the outermost condition around the opcode.
ControlRecord ParseControl(Opcode op, Opcode condition);

bool HasMapExpressions(Opcode op);

// Ties a control to its place in a variable. A question with kNoVariable gets a value of its own.
void BindVariable(ControlRecord& control, VariableIndex variable, const SetupDatabase& database);

// The bytes that a constant of this type takes; 0 when that is not fixed.
size_t IfrTypeWidth(efi::IfrType type);

}  // namespace zorv::engine
