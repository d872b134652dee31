#include "textui/setup/controls/password_control.h"

#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "strings/common.h"
#include "textui/popups/dialogs.h"
#include "textui/popups/popup_edit_box.h"
#include "textui/setup/text_application.h"

namespace zorv::textui {
namespace {

bool ConfirmClearing() {
  SavedScreen page = SaveScreen();
  const Result<uint8_t> answer =
      RunTextMessageBox(engine::EngineMessage(str::kWarning, str::kClearOldPassword), efi::MessageBoxType::kYesNo);
  RestoreScreen(std::move(page));
  return answer.valueOr(efi::kNoAnswer) == efi::kAnswerAccepted;
}

}  // namespace

Status PasswordControl::OnInput(Action& action) {
  if (!IsSelection(action)) return Status::kUnsupported;
  IgnoreError(ChangePassword());
  return Status::kSuccess;
}

Status PasswordControl::ChangePassword() {
  SetupHost& host = application().host();
  const bool hasPassword = isDrivePassword() ? host.HasHddPassword(record()) : engine::IsStringValueSet(record());
  if (hasPassword) {
    const Secret current = TRY(Ask(str::kEnterCurrentPassword));
    const bool right = isDrivePassword() ? !IsError(host.VerifyHddPassword(record(), current.view()))
                                         : engine::MatchesQuestionPassword(record(), current.view());
    if (!right) return Refuse(str::kInvalidPassword);
  }

  const Secret password = TRY(AskForNewPassword(hasPassword));
  if (!password.empty() && password.size() < engine::GetQuestionMinimum(record()))
    return Refuse(str::kInvalidInputRange);
  if (!password.empty() || isDrivePassword()) {
    const Secret confirmation = TRY(Ask(str::kConfirmNewPassword));
    if (confirmation != password) return Refuse(str::kInvalidPassword);
  } else if (!hasPassword) {
    return Refuse(str::kInvalidPassword);
  }

  const Status stored =
      isDrivePassword() ? StoreDrivePassword(password.view()) : engine::ChangeQuestionText(record(), password.view());
  host.RefreshHddSecurityVariable();
  return IsError(stored) ? Refuse(str::kPasswordNotChanged) : stored;
}

Result<Secret> PasswordControl::Ask(efi::StringId prompt) const {
  Secret typed = TRY(PopupEditBox{engine::EngineText(prompt), {u"", engine::GetQuestionMaximum(record()), true}}.Run());
  // POST asks for these before it knows the keyboard's state, so their case does not count.
  if (record().variable == engine::slot::kPasswords || isDrivePassword()) typed.ToUpper();
  return typed;
}

Result<Secret> PasswordControl::AskForNewPassword(bool hasPassword) const {
  for (;;) {
    Secret password = TRY(Ask(str::kCreateNewPassword));
    if (!password.empty() || !hasPassword || isDrivePassword() || ConfirmClearing()) return password;
  }
}

Status PasswordControl::StoreDrivePassword(TextView password) const {
  TRY(application().host().SetHddPassword(record(), password));
  if (record().resetRequired) engine::State().resetNeeded = true;
  engine::TellOfDrivePassword(record(), password);
  return Status::kSuccess;
}

Status PasswordControl::Refuse(efi::StringId message) const {
  ShowError(message);
  return Status::kAccessDenied;
}

}  // namespace zorv::textui
