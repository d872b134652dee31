/*
 * Runs a one-line text field as a modal page and hands back what was entered. Text arrives through
 * the field's own callback, whether the user ends it there or presses OK; Esc and the cancel
 * button only end the run, which leaves the result empty. ShowEditBox adapts this to a caller's
 * buffer.
 */
#include "gui/pages/dialogs/edit_box_popup.h"

#include "engine/hii/strings.h"
#include "gui/pages/dialogs/band.h"
#include "strings/dialogs.h"
#include "strings/text_screen.h"
#include "themes/dialogs.h"

namespace zorv::gui {

std::optional<Text> RunEditBox(TextSource title, TextSource prompt, TextView initial, uint16_t maximumLength) {
  using namespace themes::dialog;
  bool done = false;
  std::optional<Text> entered;
  const Action cancel = [&] { done = true; };
  const NodePtr field = TextBox(kEditField, maximumLength, Text{initial.substr(0, maximumLength)}, [&](TextView text) {
    entered = text;
    done = true;
  });
  const Action commit = [&] {
    // OK has the field deliver its text through the callback above. Setting done here as well
    // closes the box even if the field does not answer.
    field->widget()->OnKey(ControlAction::kSelect);
    done = true;
  };
  RunModalPage(BandDialog(kEditBand, {.onEscape = cancel},
                          {
                              Label(kEditTitle, std::move(title)),
                              Label(kEditPrompt, std::move(prompt)),
                              field,
                              Button(kEditOk, str::kOk, commit),
                              Button(kEditCancel, str::kCancel, cancel),
                          }),
               done);
  return entered;
}

void ShowEditBox(efi::HiiHandle strings, efi::StringId title, efi::StringId prompt, char16_t* text,
                 size_t maximumLength) {
  if (!text) return;
  if (strings) {
    IgnoreError(engine::SetLiveText(engine::kEngineStrings, str::kEditBoxTitle, engine::HiiText(strings, title)));
    IgnoreError(engine::SetLiveText(engine::kEngineStrings, str::kEditBoxPrompt, engine::HiiText(strings, prompt)));
  }
  const auto length = static_cast<uint16_t>(std::min<size_t>(maximumLength, UINT16_MAX));
  // Stops at the first zero or after length characters, so a full buffer needs no terminator here.
  const TextView initial{text, std::find(text, text + length, 0)};
  if (const auto entered = RunEditBox(str::kEditBoxTitle, str::kEditBoxPrompt, initial, length)) {
    // After a cancel the caller's text stays as it was.
    CopyText({text, length + size_t{1}}, *entered);
  }
}

}  // namespace zorv::gui
