// The drivers that a real board would bring along. They run on both machines, before Setup.efi is entered.
#pragma once

#include <span>

#include "uefi/status.h"

namespace zorv::board {

struct Driver {
  const char* name;
  Status (*start)();
};

// A driver that fails is reported and does not stop the others.
void StartDrivers(std::span<const Driver> drivers);

// Starts every driver that the two machines share.
void StartDrivers();

}  // namespace zorv::board
