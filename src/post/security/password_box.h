// The box in which POST asks for a password: on the text screen, or by the board's add-on when there is one.
#pragma once

#include "base/result.h"
#include "base/secret.h"
#include "textui/cells.h"
#include "uefi/types.h"

namespace zorv::post {

// In cells.
int PasswordMessageWidth(efi::StringId message);

// `width` is the room wanted inside. Returns the position of the entry field, which has a free row above and below it.
textui::CellPosition OpenPasswordBox(efi::StringId title, int width);

// Echoes '*' until Enter; kAborted on Escape.
Result<Secret> ReadPasswordEntry(size_t maxLength, textui::CellPosition field);

enum class MessageWait { kNone, kForEnter };

// A message that was waited for is wiped again.
void ShowPasswordMessage(int width, efi::StringId message, textui::CellPosition at, MessageWait wait);

}  // namespace zorv::post
