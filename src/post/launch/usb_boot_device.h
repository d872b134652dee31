// Boot options that name a USB device by what it is, and not by where it is plugged in.
#pragma once

#include "base/device_path.h"

namespace zorv::post {

// For a path that starts with a USB class or serial-number node: the first file system on such a device that has a
// default boot file. Null otherwise.
Handle FindUsbBootDevice(const DevicePath& path);

}  // namespace zorv::post
