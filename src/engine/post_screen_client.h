// Typed calls through the installed POST screen protocol, so that a box appears in whichever form suits the moment:
// on the text console, through the board's add-on, or in the graphical setup.
#pragma once

#include "base/result.h"
#include "base/text.h"
#include "uefi/board/post_screen.h"

namespace zorv::engine {

// Returns the answer; kNotFound when the protocol is not installed.
Result<uint8_t> ShowMessageBox(const Text& title, const Text& text,
                               efi::MessageBoxType type = efi::MessageBoxType::kOk);
Result<uint8_t> ShowMessageBox(const efi::MessageRecord& message, efi::MessageBoxType type);

// A message made of two of the engine's own strings.
efi::MessageRecord EngineMessage(efi::StringId title, efi::StringId text);

// Returns at once; the box stays for that long.
Status ShowTimedMessageBox(const Text& title, const Text& text, uint64_t seconds);

Status ShowPostMessage(const Text& message);

}  // namespace zorv::engine
