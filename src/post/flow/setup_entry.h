// What POST adds to the start of a setup run.
#pragma once

#include <vector>

#include "engine/ids.h"

namespace zorv::post {

// Once per boot: tells other modules, runs the hook that asks for the password, and reports the progress code.
void SignalSetupEntered();

// The pages that the board wants as tabs, in its order.
std::vector<engine::PageNumber> TopLevelPages();

// Arranges the board's top-level pages.
void ApplyBootFlowAtSetupStart();

}  // namespace zorv::post
