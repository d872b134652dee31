// A boot image may have failed to load only because its device's driver needs repair.
#pragma once

#include "base/device_path.h"

namespace zorv::post {

// Success when the device is healthy or has become so, and so another try is worth it.
Status RepairBootDeviceDriver(const DevicePath& path);

}  // namespace zorv::post
