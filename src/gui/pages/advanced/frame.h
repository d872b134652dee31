// What surrounds the forms in Advanced Mode: the title and clock, the shortcut bar, the help line and the bottom bar.
#pragma once

#include "gui/pages/page_builder.h"

namespace zorv::gui {

NodePtr BuildAdvancedModeFrame(PageEvents events, const NodePtr& tabBar, const NodePtr& pageArea,
                               const NodePtr& helpLine);

}  // namespace zorv::gui
