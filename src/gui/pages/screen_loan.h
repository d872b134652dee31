// A program that setup starts has the screen and the pointer to itself until it returns.
#pragma once

#include <functional>

#include "base/result.h"

namespace zorv::gui {

// Lends the screen and the pointer to `boot`, and takes both back as they were if it returns.
Status BootFromSetup(const std::function<Status()>& boot);
// The reverse, for what was booted and now asks for setup.
Status ReturnToSetup(const std::function<Status()>& run);

}  // namespace zorv::gui
