#include "gui/pages/access.h"

#include "engine/state.h"

namespace zorv::gui {

bool MayChangeSettings() { return engine::State().accessLevel != engine::AccessLevel::kUser; }

NodePtr ForAdministrator(NodePtr control) {
  if (!MayChangeSettings()) control->GrayOut();
  return control;
}

}  // namespace zorv::gui
