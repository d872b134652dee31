// IFR expressions: postfix programs over the values of questions.
#pragma once

#include <vector>

#include "base/result.h"
#include "engine/forms/records.h"
#include "engine/questions/value_stack.h"

namespace zorv::engine {

// Evaluates the expression at the start of the scope of `owner` (a condition, a check, a VALUE or a RULE) on behalf of
// a control. It ends at the first opcode that is no part of an expression, and must leave exactly one value.
Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, Opcode owner);

// The stored form of the first default of the default store that a question gives as an expression.
Result<std::vector<uint8_t>> EvaluateDefaultExpression(const ControlRecord& control, efi::DefaultId store);

// Runs the READ, WRITE and default expressions of a question in a standard FORM_MAP. The result of READ becomes its
// value.
void RunMapExpressions(const ControlRecord& control);

}  // namespace zorv::engine
