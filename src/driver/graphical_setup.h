// One run of the graphical setup, from choosing the screen mode to the reset that a save asks for.
#pragma once

#include "base/result.h"

namespace zorv::driver {

// kNotFound, with nothing drawn, on a board without a display or a pointer driver.
Status RunGraphicalSetup();

}  // namespace zorv::driver
