#include "engine/lifecycle.h"

#include "base/firmware.h"
#include "engine/forms/form_sets.h"
#include "engine/hii/glyphs.h"
#include "engine/peers.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/refresh_events.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/stores.h"
#include "uefi/system_table.h"
#include "uefi/text_output.h"

namespace zorv::engine {
namespace {

// Deeper than this, a text application that is still running has started the main procedure again.
constexpr uint64_t kUnnestedDepth = 2;

Status CompletePasswordVariable() {
  const Result<Buffer> stored = ReadEngineVariable(slot::kPasswords);
  if (stored ? stored->size() > kStoredPasswordsSize : stored.status() != Status::kNotFound) return stored.status();

  Buffer value = TRY(Buffer::Allocate(kPasswordVariableSize));
  CopyBytes(value, EditCache()[slot::kPasswords]);
  TRY(WriteEngineVariable(slot::kPasswords, value));
  TRY(Defaults().standard.Assign(slot::kPasswords, value));
  return Defaults().manufacturing.Assign(slot::kPasswords, value);
}

}  // namespace

Status OpenFormSets() {
  TRY(CollectFormSets());
  SendCallbackToInteractiveControls(efi::BrowserAction::kFormOpen);
  TRY(LoadDefaultCaches());
  TRY(LoadVariableCache(&Defaults().standard));
  SendCallbackToInteractiveControls(efi::BrowserAction::kRetrieve);
  return Status::kSuccess;
}

Status PrepareSetupData() {
  TRY(OpenFormSets());
  return CompletePasswordVariable();
}

void ExitEngine() {
  GetTextFrontEnd().EndApplication(State().mainProcedureDepth > kUnnestedDepth);
  CloseAllRefreshEvents();
  SendCallbackToInteractiveControls(efi::BrowserAction::kFormClose);
  FreeVariableCache();
  ReleaseFormSets();
  FreeGlyphWidthCache();
  if (efi::SimpleTextOutputProtocol* console = System().conOut) {
    IgnoreError(console->Reset(console, false));
    IgnoreError(console->ClearScreen(console));
    IgnoreError(console->EnableCursor(console, false));
  }
}

}  // namespace zorv::engine
