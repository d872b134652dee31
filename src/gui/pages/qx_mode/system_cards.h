// The cards of QxMode that say what the computer is made of.
#pragma once

#include "gui/pages/page_builder.h"

namespace zorv::gui {

// The board and processor, the memory modules and the drives, as they are now.
void FillQxModeSystemInfo(GuiNode& page);

}  // namespace zorv::gui
