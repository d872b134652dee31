// What pressing a reference, an action or a password question does.
#pragma once

#include <functional>

#include "base/result.h"
#include "engine/forms/records.h"

namespace zorv::gui {

void ActivateQuestion(const engine::ControlRecord& control);

// Lends the screen and the pointer to `boot`, and takes both back as they were if it returns.
Status BootFromSetup(const std::function<Status()>& boot);
// The reverse, for what was booted and now asks for setup.
Status ReturnToSetup(const std::function<Status()>& run);

}  // namespace zorv::gui
