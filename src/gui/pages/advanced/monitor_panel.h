// The hardware-monitor panel at the right of Advanced Mode.
#pragma once

#include "gui/framework/nodes/node.h"

namespace zorv::gui {

// It keeps itself up to date while Advanced Mode is in front.
NodePtr BuildMonitorPanel();

}  // namespace zorv::gui
