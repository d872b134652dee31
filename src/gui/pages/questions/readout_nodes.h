// The live readouts in a question's row.
#pragma once

#include "engine/forms/records.h"
#include "gui/framework/nodes/node.h"

namespace zorv::gui {

// One for a voltage, one for each memory channel for a DRAM setting, and none for most questions.
Nodes BuildReadoutNodes(const engine::ControlPtr& control);

}  // namespace zorv::gui
