// What POST adds to the start of a setup run.
#pragma once

namespace zorv::post {

// Once per boot: tells other modules, runs the hook that asks for the password, and reports the progress code.
void SignalSetupEntered();

// Arranges the board's top-level pages.
void ApplyBootFlowAtSetupStart();

}  // namespace zorv::post
