// Loading a boot image from a device path.
#pragma once

#include "base/device_path.h"

namespace zorv::post {

// One attempt, without a word to the user.
Result<Handle> LoadBootImage(const DevicePath& path);

// Tries everything: the whole path for a short one, a repair of the device's driver, and the default boot file of the
// medium. Each refusal by Secure Boot is shown to the user.
Result<Handle> LoadBootImageWithFallbacks(const DevicePath& path);

}  // namespace zorv::post
