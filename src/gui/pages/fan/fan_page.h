// The W-Fan page, where the user gives each fan a profile or draws its curve by hand.
#pragma once

namespace zorv::gui {

// Shows the page, built anew from the settings as they are being edited. Leaving it shows the return page.
void EnterWFanPage();

}  // namespace zorv::gui
