// The two overclocking profiles of the board's memory modules. The choice is a setting like any other: it is edited in
// setup's copy of the overclocking variable, and saved, discarded or reset with it.
#pragma once

#include "base/result.h"

namespace zorv::board {

Status StartMemoryProfiles();

}  // namespace zorv::board
