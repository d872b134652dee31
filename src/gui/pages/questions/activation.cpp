#include "gui/pages/questions/activation.h"

#include "engine/questions/callbacks.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/password_dialog.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/screen_loan.h"
#include "post/launch/launch.h"
#include "post/menus/list_actions.h"
#include "post/post_state.h"
#include "strings/common.h"
#include "strings/dialogs.h"

namespace zorv::gui {
namespace {

using engine::ControlRecord, engine::SpecialKind;

// Nothing when the boot was not tried.
std::optional<Status> OverrideBoot(const std::function<Status()>& boot) {
  // Changed settings take effect only with a reset, so nothing may start before one.
  if (engine::State().resetNeeded) {
    ConfirmSaveAndReset();
    return std::nullopt;
  }
  if (post::Post().stayInSetup) return std::nullopt;
  const Status status = BootFromSetup(boot);
  RefreshMainPages();
  return status;
}

// Says whether that was all there is to do, so that the control's destination is not to be shown.
bool RunSpecialControlActionGui(ControlRecord& control) {
  const auto special = engine::GetConditionCompareValue(control);
  if (!special) return false;
  const engine::SpecialControlRecord& record = *special->record;
  const uint16_t value = special->value;
  if (!record.hasAction) {
    if (!record.bootFile && record.bootPaths.empty()) return false;
    const auto status = OverrideBoot([&] { return post::BootSpecialControlFile(record); });
    if (status && IsError(*status)) ShowNotice(str::kWarning, str::kSecureBootNotice);
    return true;
  }
  switch (record.kind) {
    case SpecialKind::kBootOption:
      OverrideBoot([value] { return post::BootMenuEntry(value); });
      return true;
    case SpecialKind::kMenuAction:
      RunMenuAction(value);
      return true;
    default:
      post::RunListItemAction(control, *special);
      return false;
  }
}

void FollowReference(ControlRecord control) {
  const bool done = RunSpecialControlActionGui(control);
  if (!control.destination) return;
  if (control.interactive) {
    engine::SaveQuestionOldValue(nullptr);
    const Status status = engine::QuestionValueChanged(control);
    if (IsError(status) && status != Status::kUnsupported) return GetAdvancedMode().ReattachPageNodes();
  } else if (done) {
    return;
  }
  GetAdvancedMode().ShowAdvancedModeTab(*control.destination);
}

void RunAction(const ControlRecord& control) {
  IgnoreError(engine::CallQuestionStringCallback(control));
  if (control.interactive) {
    engine::SaveQuestionOldValue(nullptr);
    IgnoreError(engine::QuestionValueChanged(control));
  }
  RefreshMainPages();
}

}  // namespace

void ActivateQuestion(const ControlRecord& control) {
  if (control.isSubmenu()) FollowReference(control);
  if (control.type == engine::ControlType::kAction) RunAction(control);
  if (control.type == engine::ControlType::kPassword) OpenPasswordDialog(control);
}

}  // namespace zorv::gui
