// The boot menu of QxMode: a list of the enabled entries in boot order, of which the chosen one boots at once.
#pragma once

#include <cstddef>
#include <functional>

#include "post/boot/menu_entries.h"

namespace zorv::gui {

void ShowBootMenuPopup();

// Boots an entry of the boot menu, counted in `order`. If that returns, `comeBack` shows a page again.
void BootAndComeBack(size_t entry, post::EntryOrder order, const std::function<void()>& comeBack);

}  // namespace zorv::gui
