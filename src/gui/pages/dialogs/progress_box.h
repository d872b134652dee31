// The box that shows a long job's progress. Each call draws it once and returns.
#pragma once

#include "base/text.h"
#include "uefi/board/post_screen.h"

namespace zorv::gui {

void OpenProgressBox(TextView title, TextView message, size_t percent = 0);
void UpdateProgressBox(TextView title, TextView message, size_t percent);
void CloseProgressBox();

// The POST screen protocol's progress box while the graphical setup runs.
Status EFIAPI ShowGuiTextBox(efi::ProgressPhase phase, const char16_t* title, const char16_t* message, char16_t* legend,
                             size_t percent, void** box, efi::MessageBoxHotKey* key);

}  // namespace zorv::gui
