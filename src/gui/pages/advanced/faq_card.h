// The "Search on FAQ" button of the main pages, and the card that it shows above itself.
#pragma once

#include "gui/pages/page_builder.h"

namespace zorv::gui {

// The card shows while the pointer is on the button and, after a press, until the focus leaves the button.
NodePtr FaqButton(const Style& style);

}  // namespace zorv::gui
