// Someone admitted with only the user password may look, but not change. The forms gray their own questions out; this
// does the same for the pages and keys that reach those settings by other ways.
#pragma once

#include "gui/framework/nodes/node.h"

namespace zorv::gui {

bool MayChangeSettings();

// Returns the control, grayed out unless settings may be changed.
NodePtr ForAdministrator(NodePtr control);

}  // namespace zorv::gui
