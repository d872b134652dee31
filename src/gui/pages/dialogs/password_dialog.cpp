/*
 * Asks for the current, the new and the repeated password and acts on the verdict of
 * ValidatePasswordDialog. The key handler puts characters into a PasswordEntry that the page's
 * actions share. OK empties that entry and then closes the dialog, or shows an error or a question
 * in its place, whose actions can open a fresh dialog.
 */
#include "gui/pages/dialogs/password_dialog.h"

#include "base/bytes.h"
#include "base/secret.h"
#include "engine/questions/questions.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/password_rules.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/text_screen.h"
#include "themes/dialogs.h"

namespace zorv::gui {
namespace {

using namespace themes::dialog;
using engine::ControlRecord;

constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kLastPrintable = u'~';

// The page's actions own this object, so it refers to the page only weakly; a strong pointer would
// form a cycle and keep both alive.
struct PasswordDialog {
  ControlRecord question;
  PasswordEntry typed;
  // Its fields keep what was typed, so it is let go whichever way it is left.
  std::weak_ptr<GuiNode> page;

  void Close() {
    typed = {};
    if (const NodePtr open = page.lock()) CloseDialog(open);
  }
};

// An event without a character passes through untouched. A character outside space to tilde, or
// one too many, is marked as refused: with a maximum of 8, the ninth is not appended.
void PasswordFieldKeyInput(Secret& text, size_t maximumLength, ControlEvent& event) {
  if (event.code == ControlEventCode::kBackspace) return text.RemoveLast();
  if (event.character == 0) return;
  if (event.character >= kFirstPrintable && event.character <= kLastPrintable && text.size() < maximumLength) {
    text.Append(event.character);
  } else {
    event.character = ControlEvent::kRefusedCharacter;
  }
}

NodePtr Field(const Style& place, efi::StringId label, const std::shared_ptr<PasswordDialog>& dialog,
              Secret PasswordEntry::*text) {
  const auto length = static_cast<uint16_t>(engine::GetQuestionMaximum(dialog->question));
  // The field is handed an empty text as its value; what is typed reaches the dialog through
  // onEvent alone.
  const Binding binding{
      .type = ValueTypeCode::kPassword,
      .value = [] { return Text{}; },
      .resource =
          [length] {
            return StringRangeRecord{0, length};
          },
      .onEvent = [=](ControlEvent& event) { PasswordFieldKeyInput(dialog->typed.*text, length, event); },
  };
  return Row(kPasswordRow | place,
             {Label(kPasswordLabel, label), Node(ControlTypeCode::kEditBox, kPasswordField, Bind(binding))});
}

void ShowError(const ControlRecord& question, efi::StringId text) {
  ShowConfirmPopup(str::kError, text, [question] { OpenPasswordDialog(question); });
}

void AskToClear(const ControlRecord& question) {
  // The question is copied into the actions, because the popup takes the dialog's place and may
  // outlive it.
  const auto clear = [question] {
    if (IsError(StorePassword(question, {}))) return ShowError(question, str::kInvalidPassword);
    ShowReturnPage();
  };
  ShowConfirmPopup(str::kWarning, str::kClearOldPassword, clear, [question] { OpenPasswordDialog(question); });
}

// Each answer but the first shows a popup, which takes the dialog's place.
void OnPasswordOk(PasswordDialog& dialog) {
  const PasswordResult result = ValidatePasswordDialog(dialog.question, std::exchange(dialog.typed, {}));
  // Has to follow the validation: only then does the stack which that call used lie below this
  // frame.
  WipeStackBelow();
  switch (result) {
    case PasswordResult::kStored:
      return dialog.Close();
    case PasswordResult::kClearRequested:
      return AskToClear(dialog.question);
    case PasswordResult::kInvalid:
      return ShowError(dialog.question, str::kInvalidPassword);
    case PasswordResult::kWrongCurrent:
      return ShowError(dialog.question, str::kInvalidCurrentPassword);
  }
}

}  // namespace

void OpenPasswordDialog(const ControlRecord& question) {
  const auto dialog = std::make_shared<PasswordDialog>(PasswordDialog{question});
  const Action cancel = [dialog] { dialog->Close(); };
  const NodePtr page = BandDialog(
      {}, {.onEscape = cancel},
      {
          Label(kPasswordTitle, str::kEnterPassword),
          IsPasswordSet(question) ? Field(kCurrentPassword, str::kEnterCurrentPassword, dialog, &PasswordEntry::current)
                                  : nullptr,
          Field(kNewPassword, str::kCreateNewPassword, dialog, &PasswordEntry::wanted),
          Field(kRepeatedPassword, str::kConfirmNewPassword, dialog, &PasswordEntry::repeated),
          Button(kPasswordOk, str::kOk, [dialog] { OnPasswordOk(*dialog); }),
          Button(kPasswordCancel, str::kCancel, cancel),
      });
  // The actions were made before the page existed; they find it through this pointer when they
  // run, and without it Close would leave the dialog open.
  dialog->page = page;
  KeepOverlayOff(page);
  ShowDialog(page);
}

}  // namespace zorv::gui
