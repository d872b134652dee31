/*
 * Decides what a filled-in password dialog leads to, and stores the new password. Questions on the
 * drive's security variable are checked and set through the drive, all others through the engine.
 * ValidatePasswordDialog checks the current password first, then looks for a wish to clear, and
 * only then checks length and repetition.
 */
#include "gui/pages/dialogs/password_rules.h"

#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "post/security/drive_page.h"

namespace zorv::gui {
namespace {

using engine::ControlRecord;

// Such a password is kept by the drive alone.
bool IsForDrive(const ControlRecord& question) { return question.variable == engine::slot::kHddSecurity; }

bool IsCurrentPassword(const ControlRecord& question, TextView typed) {
  if (IsForDrive(question)) return !IsError(post::VerifyHddPasswordFromControl(question, typed));
  return engine::MatchesQuestionPassword(question, typed);
}

}  // namespace

bool IsPasswordSet(const ControlRecord& question) {
  return IsForDrive(question) ? !IsError(post::VerifyHddPasswordFromControl(question))
                              : engine::IsStringValueSet(question);
}

Status StorePassword(const ControlRecord& question, TextView password) {
  const bool forDrive = IsForDrive(question);
  const Status status =
      forDrive ? post::SetHddPasswordFromControl(question, password) : engine::ChangeQuestionText(question, password);
  // The engine hears of a drive password only after the drive has taken it; the refresh below runs
  // even after a failure.
  if (forDrive && !IsError(status)) engine::TellOfDrivePassword(question, password);
  post::RefreshHddSecurityVariable();
  return status;
}

PasswordResult ValidatePasswordDialog(const ControlRecord& question, PasswordEntry entry) {
  if (engine::IsPasswordControl(question)) {
    for (Secret* text : {&entry.current, &entry.wanted, &entry.repeated}) text->ToUpper();
  }
  if (!entry.current.empty()) {
    if (!IsCurrentPassword(question, entry.current.view())) return PasswordResult::kWrongCurrent;
    // For a drive, two empty fields go on to the length check instead, and pass only if the
    // minimum is 0.
    if (entry.wanted.empty() && entry.repeated.empty() && !IsForDrive(question)) return PasswordResult::kClearRequested;
  } else if (IsPasswordSet(question)) {
    // A password is set, but the field for it was left empty.
    return PasswordResult::kInvalid;
  }
  const bool fits = entry.wanted.size() >= engine::GetQuestionMinimum(question) &&
                    entry.wanted.size() <= engine::GetQuestionMaximum(question);
  if (!fits || entry.wanted != entry.repeated) return PasswordResult::kInvalid;
  return IsError(StorePassword(question, entry.wanted.view())) ? PasswordResult::kInvalid : PasswordResult::kStored;
}

}  // namespace zorv::gui
