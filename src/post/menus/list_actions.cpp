#include "post/menus/list_actions.h"

#include "engine/questions/callbacks.h"
#include "post/boot/order_editing.h"
#include "post/health/driver_health.h"
#include "post/security/drive_page.h"

namespace zorv::post {

void RunListItemAction(engine::ControlRecord& control, const engine::SpecialControl& item) {
  switch (item.record->kind) {
    using enum engine::SpecialKind;
    case kHandleList:
      return engine::CallQuestionCallback(control.handle, item.value);
    case kLegacyGroup:
      return SelectLegacyBootOption(item.value);
    case kHddSecurity:
      return OpenHddSecurityPage(item.value);
    case kDriverHealth:
      return IgnoreError(RefreshDriverHealthList(item.value));
    case kDriverHealthController:
      return ProcessDriverHealthEntry(control, item.value);
    default:
      return;
  }
}

}  // namespace zorv::post
