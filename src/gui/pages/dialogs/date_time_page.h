// The page that sets the real-time clock.
#pragma once

#include "gui/framework/nodes/node.h"

namespace zorv::gui {

// A running clock that opens the page when it is pressed.
NodePtr ClockButton(const Style& style);

}  // namespace zorv::gui
