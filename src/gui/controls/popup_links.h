// What the controls need of the popups, which are built from controls and so lie a layer higher.
#pragma once

#include <cstddef>
#include <functional>

#include "base/singleton.h"

namespace zorv::gui {

struct GuiItemHeader;

struct PopupLinks {
  // Is offered every list box's choice. A running popup takes it as its result and answers true.
  std::function<bool(size_t index)> takeListChoice;
  // Runs the "Invalid Input Range" box, then shows the current page again with the focus on `item`, which may be null.
  std::function<void(GuiItemHeader* item)> showInvalidRange;
};

inline PopupLinks& GetPopupLinks() { return Singleton<PopupLinks>(); }

}  // namespace zorv::gui
