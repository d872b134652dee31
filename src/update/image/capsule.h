// Firmware capsules: the wrapper of an update file, and the one that the platform hands over in flash-update boot mode.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "uefi/board/firmware_capsule.h"

namespace zorv::update {

// What a firmware capsule wraps; any other file is taken for a bare image.
ByteSpan SkipCapsuleHeader(ByteSpan file);

// The first firmware capsule among the hand-off blocks, bare or inside the UEFI capsule that "FwUpdCapGuid" names.
std::optional<ByteSpan> FindUpdateCapsule();

}  // namespace zorv::update
