// The board's variables that several layers look into.
#pragma once

#include "base/variables.h"

namespace zorv::engine {

// The settings of the board's own form set.
inline constexpr VariableName kSetupVariable{u"Setup", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid};
// How each fan is controlled and watched.
inline constexpr VariableName kFanVariable{u"WFan", kSetupVariable.vendor};
// One byte for each feature that a model may or may not show.
inline constexpr VariableName kBoardItemControlVariable{u"SIBoardItemControl",
                                                        "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};
// One byte; 1 sends this boot straight into the firmware update.
inline constexpr VariableName kEnterQxUpdateVariable{u"EnterQxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};

}  // namespace zorv::engine
