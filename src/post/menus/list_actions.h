// What choosing an item of a dynamic list does before its page opens, in either front end.
#pragma once

#include "engine/questions/special_controls.h"

namespace zorv::post {

// Makes the item the current legacy group, drive or driver, or acts on it. May change the control's destination.
void RunListItemAction(engine::ControlRecord& control, const engine::SpecialControl& item);

}  // namespace zorv::post
