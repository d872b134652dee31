/*
 * Puts a title, a text and buttons on a band, and uses that page in two ways. ShowConfirmPopup
 * shows it and returns, so the answer exists only as the action that runs later. RunMessageBox
 * stays inside RunModalPage until a button or Esc sets its flag, and then returns the answer;
 * MessageBoxWithStrings wraps it for callers with raw strings.
 */
#include "gui/pages/dialogs/confirm_popup.h"

#include "gui/pages/dialogs/band.h"
#include "strings/text_screen.h"
#include "themes/dialogs.h"

namespace zorv::gui {
namespace {

using namespace themes::dialog;

NodePtr BuildConfirmPopupPage(TextSource title, TextSource text, Action onEscape, const Nodes& buttons) {
  NodePtr page = BandDialog({}, {.onEscape = std::move(onEscape)},
                            {Label(kMessageTitle, std::move(title)), Label(kMessageText, std::move(text))});
  for (const NodePtr& button : buttons) page->AppendChildNode(button);
  KeepOverlayOff(page);
  return page;
}

}  // namespace

void ShowConfirmPopup(TextSource title, TextSource text, Action onOk, Action onCancel) {
  ShowDialog(BuildConfirmPopupPage(
      std::move(title), std::move(text), ShowReturnPage,
      {Button(kFirstButton, str::kOk, std::move(onOk)), Button(kSecondButton, str::kCancel, std::move(onCancel))}));
}

void ShowNotice(TextSource title, TextSource text) {
  ShowConfirmPopup(std::move(title), std::move(text), ShowReturnPage);
}

bool RunMessageBox(TextSource title, TextSource text, efi::MessageBoxType type) {
  bool done = false, accepted = false;
  // The actions hold references to these locals, which works because the modal run ends before the
  // function returns.
  const Action accept = [&] { done = accepted = true; };
  const Action decline = [&] { done = true; };
  const bool yesNo = efi::ButtonsOf(type) == efi::MessageBoxType::kYesNo;
  const Nodes buttons = efi::ButtonsOf(type) == efi::MessageBoxType::kOk
                            ? Nodes{Button(kOnlyButton, str::kOk, accept)}
                            : Nodes{Button(kFirstButton, yesNo ? str::kYes : str::kOk, accept),
                                    Button(kSecondButton, yesNo ? str::kNo : str::kCancel, decline)};
  // Esc runs decline, so even a box with OK alone returns false when it is left that way.
  RunModalPage(BuildConfirmPopupPage(std::move(title), std::move(text), decline, buttons), done);
  return accepted;
}

Status EFIAPI MessageBoxWithStrings(const char16_t* title, const char16_t* text, efi::MessageBoxType type,
                                    uint8_t* answer) {
  // A null title or text is shown as an empty one.
  const bool accepted = RunMessageBox(Text{title ? title : u""}, Text{text ? text : u""}, type);
  if (answer) *answer = accepted ? efi::kAnswerAccepted : efi::kAnswerDeclined;
  return Status::kSuccess;
}

}  // namespace zorv::gui
