#include "post/menus/text_setup_host.h"

#include "base/firmware.h"
#include "engine/post_screen_client.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "engine/variables/save.h"
#include "post/boot/boot_options.h"
#include "post/boot/order_editing.h"
#include "post/flow/setup_entry.h"
#include "post/launch/launch.h"
#include "post/menus/list_actions.h"
#include "post/post_state.h"
#include "post/security/drive_page.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "textui/popups/dialogs.h"
#include "textui/screen.h"
#include "textui/text_layout.h"
#include "uefi/text_output.h"

namespace zorv::post {
namespace {

// Lends the console to what is booted, and takes it back afterwards.
class ConsoleLoan {
 public:
  ConsoleLoan() {
    if (efi::SimpleTextOutputProtocol* console = System().conOut) IgnoreError(console->Reset(console, false));
    textui::ClearConsole(textui::kWhite);
  }
  ~ConsoleLoan() {
    textui::ApplyTextLayout();
    textui::RestoreScreen(std::move(screen_));
  }

 private:
  textui::SavedScreen screen_ = textui::SaveScreen();
};

// Each returns whether setup is to end. Settings that need a restart come before any boot.

bool BootOverride(size_t entry) {
  if (engine::State().resetNeeded) return engine::SaveAndReset();
  if (Post().stayInSetup) return false;
  const ConsoleLoan loan;
  IgnoreError(BootMenuEntry(entry));
  return true;
}

bool BootFile(const engine::SpecialControlRecord& record) {
  if (!record.bootFile && record.bootPaths.empty()) return false;
  if (engine::State().resetNeeded) return engine::SaveAndReset();
  if (Post().stayInSetup) return false;
  if (const ConsoleLoan loan; !IsError(BootSpecialControlFile(record))) return false;
  IgnoreError(textui::RunTextMessageBox(engine::EngineMessage(str::kWarning, str::kSecureBootNotice),
                                        efi::MessageBoxType::kOk));
  return false;
}

}  // namespace

std::optional<std::vector<engine::PageNumber>> TextSetupHost::PromotedPages() { return TopLevelPages(); }

bool TextSetupHost::RunSpecialControlAction(engine::ControlRecord& control) {
  const std::optional<engine::SpecialControl> special = engine::GetConditionCompareValue(control);
  if (!special) return false;
  if (!special->record->hasAction) return BootFile(*special->record);

  const uint16_t item = special->value;
  switch (special->record->kind) {
    using enum engine::SpecialKind;
    case kBootOption:
      return BootOverride(item);
    case kMenuAction:
      runMenuAction_(item);
      break;
    default:
      RunListItemAction(control, *special);
  }
  return false;
}

uint16_t TextSetupHost::DisabledMarker(engine::VariableIndex order) {
  return (order == engine::slot::kDriverOrder ? DriverOptions() : BootOptions()).disabledMarker;
}

std::optional<uint16_t> TextSetupHost::GetNeighbourLegacyOrderEntry(size_t offset, bool previous) {
  return post::GetNeighbourLegacyOrderEntry(offset, previous ? Neighbour::kPrevious : Neighbour::kNext);
}

bool TextSetupHost::HasHddPassword(const engine::ControlRecord& question) {
  return !IsError(VerifyHddPasswordFromControl(question));
}

Status TextSetupHost::VerifyHddPassword(const engine::ControlRecord& question, TextView password) {
  return VerifyHddPasswordFromControl(question, password);
}

Status TextSetupHost::SetHddPassword(const engine::ControlRecord& question, TextView password) {
  return SetHddPasswordFromControl(question, password);
}

void TextSetupHost::RefreshHddSecurityVariable() { post::RefreshHddSecurityVariable(); }

}  // namespace zorv::post
