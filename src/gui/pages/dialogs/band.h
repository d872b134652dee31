// The shape that all dialogs share: the page behind is dimmed, and the dialog lies on a band across the screen.
#pragma once

#include "gui/pages/page_builder.h"

namespace zorv::gui {

// `band` gives the band's height, or its place too when that is not the usual one; `page` adds to the dialog's own
// style, such as the period of its ticks.
NodePtr BandDialog(const Style& band, PageEvents events, const Nodes& content, const Style& page = {});

// Shows a dialog that nothing else owns. It lives until the next one is shown this way, or the run ends.
void ShowDialog(const NodePtr& dialog, const NodePtr& focus = nullptr);
// Shows the return page, and lets the dialog go now rather than at the next one, with all it holds.
void CloseDialog(const NodePtr& dialog);

}  // namespace zorv::gui
