// The board's O.C. profiles: the settings being edited as one ".CMO" file, which setup's profile screen reads and
// writes without looking inside.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "uefi/board/setup_services.h"

namespace zorv::board {

// Opens the profile screen of the running setup, and waits until it is left.
Status RunProfileTool();

std::vector<uint8_t> MakeProfile(std::span<const MutableByteSpan> values);
// Changes all the values or none.
efi::ProfileResult ApplyProfile(ByteSpan file, std::span<const MutableByteSpan> values);

}  // namespace zorv::board
