// SHA-256 of bytes in memory, whole or in pieces.
#pragma once

#include <initializer_list>

#include "base/text.h"
#include "uefi/hash.h"

namespace zorv {

// Leaves nothing of the message behind in the hash's working state.
efi::Sha256Digest Sha256(ByteSpan message);
// Of the pieces one after another, as if they were one message.
efi::Sha256Digest Sha256(std::initializer_list<ByteSpan> pieces);

// In lower-case hex, the form that the build writes for a one-way setting.
Text Sha256Hex(ByteSpan message);

}  // namespace zorv
