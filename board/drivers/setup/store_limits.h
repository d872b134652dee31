// What the board's questions let a store hold. Values that come from a file or from the variable store, where anything
// can be written, are held to the same limits as the forms.
#pragma once

#include "base/bytes.h"
#include "board/forms/store.h"

namespace zorv::board {

// Whether every setting in which `proposed` differs from `current` is one that a question of the store would take.
// Bytes that no question covers are the store's own business.
bool FitsQuestions(std::span<const StoreQuestion> questions, ByteSpan current, ByteSpan proposed);

// Brings each setting within its question's limits: a number to the nearest bound and down onto its step, and a
// value that no option or check box has to the store's default.
void ClampToQuestions(std::span<const StoreQuestion> questions, MutableByteSpan value, ByteSpan defaults);

}  // namespace zorv::board
