// The front page: five tiles, in an order that the user can change, which lead to setup, out of it, and to booting.
#pragma once

#include "uefi/status.h"

namespace zorv::gui {

// Makes it the main page.
void ShowFrontPage();

// Stores the order of the tiles.
Status SaveFrontPageLayout();

}  // namespace zorv::gui
