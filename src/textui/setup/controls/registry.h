// Which class shows which type of control.
#pragma once

#include <memory>

#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

// Null for a type that has no class.
std::unique_ptr<SetupControl> CreateControl(TextApplication& application, engine::ControlPtr record);

}  // namespace zorv::textui
