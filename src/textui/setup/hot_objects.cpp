#include "textui/setup/hot_objects.h"

#include "engine/forms/database.h"
#include "engine/state.h"

namespace zorv::textui {

Status HotKeyObject::HandleAction(Action& action) {
  if (!Matches(action)) return Status::kUnsupported;
  if (row_.handler) row_.handler();
  action.Clear();
  return Status::kSuccess;
}

Status HotClickObject::HandleAction(Action& action) {
  if (!action.IsMouseInside(area_) || engine::IsPageModal(engine::State().currentPage)) return Status::kUnsupported;
  if (callback_) callback_(action, static_cast<int>(action.mouse()->row) - area_.row);
  action.Clear();
  return Status::kSuccess;
}

}  // namespace zorv::textui
