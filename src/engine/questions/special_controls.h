// A form marks a control as special (a boot option, a menu action, ...) by putting it inside a condition that compares
// a question of one of the setup data's special variables with a value.
#pragma once

#include <optional>

#include "engine/forms/records.h"

namespace zorv::engine {

struct SpecialControl {
  static constexpr uint16_t kPlaceholder = 0xFFFF;

  const SpecialControlRecord* record;  // Never null; lives as long as the driver.
  VariableIndex variable;              // Of the question compared. For a template it holds the number of items.
  uint16_t value;                      // What it is compared with: an action, or an item's index.
  Opcode comparison;

  // Stands for a list of items, each made with CopyDynamicControl.
  bool isTemplate() const { return value == kPlaceholder; }
};

// Nothing for an ordinary control.
std::optional<SpecialControl> GetConditionCompareValue(const ControlRecord& control);

// Item `index` of a template. The caller goes on to set its prompt, help, offset, destination or options.
ControlPtr CopyDynamicControl(const ControlRecord& control, uint16_t index);

// The value that the innermost SUPPRESS_IF around a control compares with, when the outermost condition is one too.
std::optional<uint16_t> GetSuppressIfValue(const ControlRecord& control);
// An action with this value there is run again at every refresh of its page.
inline constexpr uint16_t kSelfRefreshingAction = 11;

}  // namespace zorv::engine
