#include "engine/variables/save.h"

#include <algorithm>

#include "base/event.h"
#include "engine/forms/database.h"
#include "engine/forms/form_sets.h"
#include "engine/hooks.h"
#include "engine/peers.h"
#include "engine/post_screen_client.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/conditions.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/stores.h"
#include "strings/common.h"
#include "strings/engine.h"

namespace zorv::engine {
namespace {

constexpr uint32_t kResetFlagStoreId = 0xF017;

bool HasStore(VariableIndex index) {
  const VariableRecord& record = Database().variables[index];
  return IsVariableInEfiStore(index, record) || GetFormSetClass(record.handle);
}

Status WriteEditValueToStore(VariableIndex index) {
  if (slot::IsOrder(index) && State().bootOrders) {
    TRY(State().bootOrders->Save(index));
    MarkEditValueUnchanged(index);
    return Status::kSuccess;
  }
  if (EditCache()[index].empty()) return Status::kSuccess;
  // A copy, because the driver may change the edit value while it is being given it.
  return WriteEngineVariable(index, TRY(GetEditVariableCopy(index)));
}

// Only a failure that loses an edit counts.
Status SaveVariable(VariableIndex index) {
  const bool changed = IsEditValueChanged(index);
  if (!HasStore(index) || (IsStoredValueUnknown(index) && !changed)) return Status::kSuccess;
  const Status status = WriteEditValueToStore(index);
  return changed ? status : Status::kSuccess;
}

// The questions of a page and of the pages it leads to, depth first.
std::vector<ControlPtr> QuestionsFrom(PageNumber number) {
  std::vector<ControlPtr> questions;
  std::vector<ControlPtr> pending;
  std::vector<bool> visited(Database().pages.size());
  const auto visit = [&](PageNumber next) {
    const PagePtr page = Database().GetPageRecord(next);
    if (!page || !page->present() || visited[next]) return;
    visited[next] = true;
    pending.insert(pending.end(), page->controls.rbegin(), page->controls.rend());
  };
  visit(number);
  while (!pending.empty()) {
    const ControlPtr control = std::move(pending.back());
    pending.pop_back();
    if (control->isSubmenu() && control->destination) visit(*control->destination);
    if (GetQuestionStorageWidth(*control) != 0) questions.push_back(control);
  }
  return questions;
}

ByteSpan QuestionBytes(const ControlRecord& question, ByteSpan variable) {
  const size_t width = GetQuestionStorageWidth(question);
  const ByteSpan bytes = Clip(variable, question.offset, width);
  return bytes.size() == width ? bytes : ByteSpan{};
}

Status SaveQuestion(const ControlRecord& question) {
  const VariableIndex index = question.variable;
  // A language is stored the moment it is chosen.
  if (index == kNoVariable || index == slot::kLanguage) return Status::kSuccess;
  if (slot::IsOrder(index)) return SaveVariable(index);
  Result<Buffer> stored = ReadEngineVariable(index);
  if (!stored) return stored.status() == Status::kOutOfResources ? stored.status() : Status::kSuccess;
  const ByteSpan edited = QuestionBytes(question, EditCache()[index]);
  if (edited.empty() || QuestionBytes(question, *stored).empty()) return Status::kSuccess;
  CopyBytes(Clip(stored->span(), question.offset), edited);
  return StoreEngineVariable(index, *stored);
}

Status DiscardQuestion(const ControlRecord& question) {
  const VariableIndex index = question.variable;
  if (question.ownValue) question.ownValue->clear();
  if (index == kNoVariable) return Status::kSuccess;
  Result<Buffer> stored = ReadEngineVariable(index);
  if (!stored) return stored.status() == Status::kOutOfResources ? stored.status() : Status::kSuccess;
  if (!slot::IsOrder(index)) return EditCache().Write(index, question.offset, QuestionBytes(question, *stored));
  // One entry of an order cannot go back alone.
  if (State().bootOrders) State().bootOrders->MarkDisabledEntries(index, *stored);
  EditCache().Set(index, *std::move(stored));
  return Status::kSuccess;
}

Status ForEachQuestionFrom(PageNumber number, Status (*handle)(const ControlRecord&)) {
  Status result = Status::kSuccess;
  for (const ControlPtr& question : QuestionsFrom(number)) {
    const Status status = handle(*question);
    if (!IsError(result)) result = status;
  }
  return result;
}

}  // namespace

void WriteResetFlag(bool settingsChanged) {
  const std::vector<VariableRecord>& variables = Database().variables;
  const auto store = std::ranges::find(variables, kResetFlagStoreId, &VariableRecord::varStoreId);
  if (store == variables.end()) return;
  IgnoreError(WriteEditNumber(static_cast<VariableIndex>(store - variables.begin()), 0, uint16_t{settingsChanged}));
}

bool SaveChanges(const Confirmation* confirmation) {
  if (confirmation && !GetTextFrontEnd().Confirm(*confirmation)) return false;
  if (RunNoSubmitCheck()) return false;

  EfiLibNamedEventSignal(kSaveBeginsEvent);
  if (State().resetNeeded) WriteResetFlag(true);
  bool saved = true;
  for (VariableIndex index = 0; index < EditCache().size(); ++index) saved &= !IsError(SaveVariable(index));
  Hooks().afterSave();
  EfiLibNamedEventSignal(kSaveEndedEvent);

  if (!saved) ReportFailedSave();
  return saved;
}

void ReportFailedSave() {
  IgnoreError(ShowMessageBox(EngineMessage(str::kSaveError, str::kSaveErrorText), efi::MessageBoxType::kOk));
}

bool SaveAndReset() {
  constexpr Confirmation kConfirmation{str::kSaveAndReset, str::kSaveAndResetQuestion};
  if (!SaveChanges(&kConfirmation)) return false;
  State().exitRequested = true;
  State().resetNeeded = true;
  return true;
}

Status DiscardChanges(bool confirm) {
  if (confirm && !GetTextFrontEnd().Confirm({str::kLoadPreviousValues, str::kLoadPreviousValuesQuestion})) {
    return Status::kAborted;
  }
  if (State().bootOrders) State().bootOrders->RestoreDeletedOptions();
  TRY(LoadVariableCache());
  for (const ControlPtr& control : Database().AllControls()) {
    if (control->ownValue) control->ownValue->clear();
  }
  if (!Defaults().languageAtEntry.empty())
    IgnoreError(WriteEngineVariable(slot::kLanguage, Defaults().languageAtEntry));
  Hooks().afterDiscard();
  RefreshLegacyDeviceCount();
  if (!State().exitRequested) State().resetNeeded = false;
  SendCallbackToInteractiveControls(efi::BrowserAction::kRetrieve);
  EfiLibNamedEventSignal(kDiscardedEvent);
  return Status::kSuccess;
}

bool DiscardAndExit() {
  if (!GetTextFrontEnd().Confirm({str::kExitWithoutSaving, str::kExitWithoutSavingQuestion})) return false;
  IgnoreError(DiscardChanges());
  State().exitRequested = false;
  return true;
}

Status SavePage(PageNumber number) { return ForEachQuestionFrom(number, SaveQuestion); }

Status DiscardPage(PageNumber number) { return ForEachQuestionFrom(number, DiscardQuestion); }

}  // namespace zorv::engine
