// What the reference board's setup data holds beside its forms.
#pragma once

#include "engine/forms/setup_data.h"

namespace zorv::board {

// The engine's variables in their fixed order, and the variables that make a control special.
engine::SetupData SetupDataSeed();

}  // namespace zorv::board
