// The boot menu of QxMode: a list of the enabled entries, of which the chosen one boots at once.
#pragma once

#include <cstddef>

namespace zorv::gui {

void ShowBootMenuPopup();

// Boots an entry of the boot menu. If that returns, shows the main page again.
void BootAndComeBack(size_t entry);

}  // namespace zorv::gui
