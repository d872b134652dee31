// Building and releasing the engine's run-time tables and caches.
#pragma once

#include "base/result.h"

namespace zorv::engine {

// What every setup run starts with: collects the form sets, sends FORM_OPEN, loads the defaults and the variable cache
// and sends RETRIEVE.
Status OpenFormSets();

// OpenFormSets, after which the password variable exists at its full size.
Status PrepareSetupData();

// Sends FORM_CLOSE, frees the tables and the variable cache, and clears the console. The next run builds them again.
void ExitEngine();

}  // namespace zorv::engine
