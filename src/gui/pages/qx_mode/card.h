// The cards of which QxMode is made.
#pragma once

#include "gui/pages/page_builder.h"
#include "themes/qx_mode.h"

namespace zorv::gui {

// Adds an empty card with its heading. A card's parts are the page's own children, so that the focus goes from one
// control to the next and an open list can lie over the other cards.
void AddCard(GuiNode& page, const themes::qx::Card& card, ImageRef icon, efi::StringId title);

void Add(GuiNode& page, const Nodes& parts);

}  // namespace zorv::gui
