// Asks for one line of text.
#pragma once

#include <optional>

#include "gui/pages/page_builder.h"

namespace zorv::gui {

// Waits for the user. Nothing when the box was cancelled.
std::optional<Text> RunEditBox(TextSource title, TextSource prompt, TextView initial, uint16_t maximumLength);

// The form that other modules call. `text` has room for `maximumLength` characters and a terminator. Without a package
// list, the title and the prompt are those of the last call.
void ShowEditBox(efi::HiiHandle strings, efi::StringId title, efi::StringId prompt, char16_t* text,
                 size_t maximumLength);

}  // namespace zorv::gui
