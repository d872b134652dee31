// The emulator has no drive with a password feature, so the reference board makes one up: on SATA port 1 of a
// controller of its own, without any sectors, but with the security states of a real ATA drive.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

Status StartLockableDrive();

}  // namespace zorv::board
