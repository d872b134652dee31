// What pressing a reference, an action or a password question does.
#pragma once

#include "engine/forms/records.h"

namespace zorv::gui {

void ActivateQuestion(const engine::ControlRecord& control);

}  // namespace zorv::gui
