// Reading keys from the board's key protocol, and what keys and mouse events mean.
#pragma once

#include "base/duration.h"
#include "base/result.h"
#include "engine/control_action.h"
#include "uefi/board/console_key.h"
#include "uefi/board/post_screen.h"

namespace zorv::textui {

using engine::ControlAction;
using engine::MouseEvent;

// The codes of a MouseEvent.
enum MouseCode : uint32_t { kMouseBack = 1, kMouseClick = 2, kMouseDoubleClick = 4, kMouseDrag = 6, kMouseRelease = 9 };

// The default functions of the two mapping hooks.
ControlAction MapKeyToAction(const efi::KeyRecord& key);
ControlAction MapMouseToAction(const MouseEvent& event);

// A wanted state that names both the left and the right key of a pair accepts either.
bool KeyShiftStateMatches(uint32_t actual, uint32_t wanted);
bool KeyMatches(const efi::KeyRecord& key, const efi::MessageBoxHotKey& wanted);
// A lock key or a modifier, which nobody expects to have an effect of its own.
bool IsSilentKey(const efi::KeyRecord& key);

// Null when the console has none.
efi::ConsoleKeyProtocol* ConsoleKeys();
// The next waiting key. kNotReady when there is none or it is a modifier alone, kUnsupported without the protocol.
Result<efi::KeyRecord> ReadKey();
void DiscardWaitingKeys();
// Throws away the keys waiting behind one just read, up to a modifier pressed alone: the keys after that were pressed
// afresh, and wait for the next read.
void DiscardTypedAhead();
// Waits a moment for a key, at any priority level, and throws away what was typed ahead of it.
Result<efi::KeyRecord> ReadKeyWithTimeout(Duration timeout = 50ms);

}  // namespace zorv::textui
