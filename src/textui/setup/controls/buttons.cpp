#include "textui/setup/controls/buttons.h"

#include "engine/questions/callbacks.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "textui/drawing.h"
#include "textui/setup/text_application.h"

namespace zorv::textui {

Status PromptOnlyControl::OnInput(Action& action) {
  return action.KeyMeaning() == ControlAction::kSelect ? Status::kSuccess : Status::kUnsupported;
}

Status ResetButtonControl::OnInput(Action& action) {
  return action.Meaning() == ControlAction::kSelect ? engine::ResetPageToDefaultStore(record()) : Status::kUnsupported;
}

Status ActionControl::OnTick() {
  if (!CountDown()) return Status::kUnsupported;
  const bool selfRefreshing =
      record().interactive && engine::GetSuppressIfValue(record()) == engine::kSelfRefreshingAction;
  return selfRefreshing ? engine::CallQuestionRefCallback(record()) : Status::kSuccess;
}

Status ActionControl::OnInput(Action& action) {
  if (!IsSelection(action)) return Status::kUnsupported;
  if (record().resetRequired) engine::State().resetNeeded = true;
  const Status routed = engine::CallQuestionStringCallback(record());
  if (!record().interactive) return routed;
  engine::SaveQuestionOldValue(nullptr);
  return engine::QuestionValueChanged(record());
}

void SubmenuControl::DrawContent() {
  const Attribute attribute =
      focused() ? scheme().focusedBackground | scheme().focusedPromptForeground : Unfocused(kBlue);
  DrawString(area().column - 2, area().row, Text{glyph::kRight, u' '}, attribute);
  DrawText(area(), Prompt(), attribute);
}

Status SubmenuControl::OnInput(Action& action) {
  if (!focused() || !IsSelection(action) || !AcceptsFocus()) return Status::kUnsupported;

  const engine::PageNumber ownPage = application().currentPage().record().number;
  engine::SaveQuestionOldValue(&record());
  if (record().destination) IgnoreError(application().OpenPage(*record().destination, record().destinationQuestion));
  if (record().interactive) {
    const Status answer = engine::QuestionValueChanged(record());
    if (answer != Status::kSuccess && answer != Status::kUnsupported) return application().OpenPage(ownPage);
  }
  engine::ControlRecord chosen = record();
  if (application().host().RunSpecialControlAction(chosen)) application().SetExitRequested(true);
  if (chosen.destination != record().destination) return application().OpenPage(*chosen.destination);
  return Status::kSuccess;
}

}  // namespace zorv::textui
