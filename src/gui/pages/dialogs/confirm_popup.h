// A title, a text and a button or two: as a question whose buttons act, or as a message box that returns an answer.
#pragma once

#include "gui/pages/page_builder.h"
#include "uefi/board/post_screen.h"

namespace zorv::gui {

// Returns at once. Whichever action runs must show the next page, or stop the application.
void ShowConfirmPopup(TextSource title, TextSource text, Action onOk, Action onCancel = ShowReturnPage);

// Both buttons go back to the main page.
void ShowNotice(TextSource title, TextSource text);

// Waits for the user, and says whether the first button ended the box.
bool RunMessageBox(TextSource title, TextSource text, efi::MessageBoxType type = efi::MessageBoxType::kOk);

// The POST screen protocol's message box while the graphical setup runs.
Status EFIAPI MessageBoxWithStrings(const char16_t* title, const char16_t* text, efi::MessageBoxType type,
                                    uint8_t* answer);

}  // namespace zorv::gui
