// What the hardware is running with right now, shown beside the questions that set it. A question is known by its key,
// which is the string id of its prompt.
#pragma once

#include <optional>

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::gui {

enum class LiveReadoutKind : uint8_t { kChannelA, kChannelB, kChannelC, kChannelD, kPlaceholder, kVoltage = 255 };

// Nothing for a key without a readout. A channel stands for one readout for each channel up to it. This also finds out
// which channels have memory.
std::optional<LiveReadoutKind> IsLiveReadoutKey(efi::StringId key);

// Empty for a channel without memory, and when the memory controller does not answer.
Text FormatLiveReadout(efi::StringId key, LiveReadoutKind kind);

}  // namespace zorv::gui
