// The list of languages. A choice applies at once and is stored at once.
#pragma once

#include "gui/framework/nodes/node.h"

namespace zorv::gui {

// Opens below `anchor`, which must be on the screen.
void ShowLanguagePopup(const GuiNode& anchor);

}  // namespace zorv::gui
