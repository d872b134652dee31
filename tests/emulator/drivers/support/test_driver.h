// A test driver is one source file in tests/emulator/drivers/ that plays another module of the firmware. It tells its
// Python test what it saw through DebugPrint.
#pragma once

#include "base/debug.h"
#include "base/protocols.h"

namespace zorv::test {

// Defined by each driver. Runs once per boot at the application level, with the drives connected and the POST screen
// up, just before the boot-time main procedure. Its result is logged as "test driver: STATUS".
Status RunTestDriver();

}  // namespace zorv::test
