// The functions that this build runs at each of the engine's hooks.
#pragma once

#include "engine/hooks.h"

namespace zorv::driver {

const engine::HookTable& BoardHookTable();

}  // namespace zorv::driver
