// The board's switches for the firmware's network stack, without which no adapter has any services.
#pragma once

namespace zorv::update {

// True when the stack is on. Otherwise it asks, switches it on and resets into the updater; it returns false when the
// user declines or the settings cannot be stored.
bool EnsureNetworkStackEnabled();

}  // namespace zorv::update
