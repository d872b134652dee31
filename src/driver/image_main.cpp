#include "base/image_main.h"

#include "base/debug.h"
#include "base/firmware.h"
#include "driver/entry.h"

namespace zorv {

Status ImageMain() {
  DebugPrint("setup: driver entry\n");
  const Status status = driver::DriverEntry(ImageHandle(), &System());
  if (IsError(status)) DebugPrint("setup: could not start: %r\n", status);
  return status;
}

}  // namespace zorv
