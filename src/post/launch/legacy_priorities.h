// Ranks the devices of the BBS table, which is how a legacy BIOS is told what to boot.
#pragma once

#include <span>

#include "post/boot/load_option.h"

namespace zorv::post {

// The enabled devices of the legacy options among `options`, in that order.
Status PrepareLegacyBootPriorities(std::span<const uint16_t> options);

// One device first, then the other enabled devices of "BootOrder".
Status PrepareLegacyBootForDevice(const LegacyDeviceEntry& device);

}  // namespace zorv::post
