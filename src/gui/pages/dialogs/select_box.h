// A titled list from which the user picks one entry.
#pragma once

#include <optional>

#include "gui/pages/page_builder.h"
#include "uefi/board/post_screen.h"

namespace zorv::gui {

// Waits for the user. Only activating an entry chooses it; both buttons close the box without a choice.
std::optional<size_t> RunSelectBox(TextSource title, TextSource prompt, std::vector<Text> entries);

// The POST screen protocol's popup menu while the graphical setup runs. kUnsupported when nothing was chosen.
Status EFIAPI SelectBox(efi::HiiHandle strings, efi::StringId title, efi::StringId prompt, efi::PopupMenuItem* items,
                        uint16_t count, uint16_t* selection);

}  // namespace zorv::gui
