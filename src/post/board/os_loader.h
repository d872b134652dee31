// A policy of the board may put one operating system's loader ahead of whatever is about to boot.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// Starts that loader from each fixed disk that has it.
Status BootOsLoaderDirectly();

}  // namespace zorv::post
