// The modal dialogs of the text console. Those named Show... are the text versions of the POST screen protocol's
// members, whose declarations say more, and so they check what another module passes them.
#pragma once

#include "base/result.h"
#include "uefi/board/post_screen.h"

namespace zorv::textui {

// Returns the answer.
Result<uint8_t> RunTextMessageBox(const efi::MessageRecord& message, efi::MessageBoxType type);

Status ShowTextMessageBox(const char16_t* title, const char16_t* text, efi::MessageBoxType type, uint8_t* answer);

Status ShowTextTimedMessageBox(const char16_t* title, const char16_t* text, uint64_t seconds, efi::EventHandle* timer);
// The same for a message that has HII strings already. With 0 seconds the box stays.
Status OpenTimedMessageBox(const efi::MessageRecord& message, uint64_t seconds, efi::EventHandle* timer = nullptr);

Status ShowTextMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* legend, uint32_t style,
                            efi::MessageBoxType type, const efi::StringId* buttons, uint16_t buttonCount,
                            const efi::MessageBoxHotKey* hotKeys, uint16_t hotKeyCount, uint8_t* answer,
                            efi::MessageBoxHotKey* key);

Status ShowTextProgressBox(efi::ProgressPhase phase, const char16_t* title, const char16_t* text, char16_t* legend,
                           size_t percent, void** box, efi::MessageBoxHotKey* key);

Status ShowTextInputBox(efi::HiiHandle strings, efi::StringId title, const efi::InputBoxItem* items, uint16_t itemCount,
                        efi::InputKeyCallback acceptKey);

Status ShowTextPopupMenu(efi::HiiHandle strings, efi::StringId title, efi::StringId help, efi::PopupMenuItem* items,
                         uint16_t itemCount, uint16_t* selection);

}  // namespace zorv::textui
