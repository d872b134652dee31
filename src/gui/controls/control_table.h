// Tells the widget factory which class stands behind each control type.
#pragma once

namespace zorv::gui {

void RegisterControls();

}  // namespace zorv::gui
