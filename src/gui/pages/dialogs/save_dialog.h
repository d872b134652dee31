// The two dialogs that list changed settings: "Save & reset" before a save, and "Last modified" after one.
#pragma once

namespace zorv::gui {

void OpenSaveAndResetDialog();
void OpenLastModifiedDialog();

}  // namespace zorv::gui
