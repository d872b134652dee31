// Sets, changes or clears the password of a password question.
#pragma once

#include "engine/forms/records.h"

namespace zorv::gui {

void OpenPasswordDialog(const engine::ControlRecord& question);

}  // namespace zorv::gui
