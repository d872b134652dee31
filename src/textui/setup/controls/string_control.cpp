#include "textui/setup/controls/string_control.h"

#include <algorithm>

#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "strings/common.h"
#include "textui/popups/popup_edit_box.h"
#include "textui/text_metrics.h"

namespace zorv::textui {

int StringControl::GetControlHeight() const {
  return std::max(RowsFor(Prompt(), promptWidth()), RowsFor(engine::ReadQuestionText(record()), valueArea().width));
}

void StringControl::DrawContent() {
  const Text value = engine::ReadQuestionText(record());
  // Without a value to show it, the focus is shown on the prompt.
  if (value.empty() && focused()) return DrawPrompt(ValueColors());
  DrawPrompt();
  DrawText(valueArea(), area().height > 1 ? value : Ellipsize(value, valueArea().width), ValueColors());
}

Status StringControl::OnInput(Action& action) {
  if (!IsSelection(action)) return Status::kUnsupported;

  TextEntry entry{engine::ReadQuestionText(record()), engine::GetQuestionMaximum(record()), false};
  const Result<Secret> entered = PopupEditBox{Prompt(), std::move(entry)}.Run();
  if (!entered) return entered.status() == Status::kAborted ? Status::kSuccess : entered.status();
  if (entered->size() < engine::GetQuestionMinimum(record())) {
    ShowError(str::kInvalidInputRange);
    return Status::kAborted;
  }
  return IsError(engine::ChangeQuestionText(record(), entered->view())) ? Status::kAborted : Status::kSuccess;
}

}  // namespace zorv::textui
