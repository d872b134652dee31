/*
 * Builds one band dialog around a list of changed settings and opens it for two uses. Before a
 * save, the list comes from the changes collected now, and Ok runs the save with a log made from
 * those same lines. After a save, the list is read back from the stored event log and there is no
 * Ok. Escape, Cancel and closing the list return to the page without storing anything.
 */
#include "gui/pages/dialogs/save_dialog.h"

#include "engine/hii/strings.h"
#include "engine/questions/conditions.h"
#include "engine/state.h"
#include "engine/variables/save.h"
#include "gui/pages/boot/front_page.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/dialogs/change_log.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/favorites/favorite_list.h"
#include "gui/pages/qx_mode/qx_mode.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/engine.h"
#include "strings/text_screen.h"
#include "themes/dialogs.h"

namespace zorv::gui {
namespace {

using namespace themes::dialog;

// The focus starts on Ok, or on Cancel when there is no Ok.
void ShowChangesDialog(efi::StringId title, efi::StringId text, std::vector<Text> lines, const NodePtr& ok) {
  if (lines.empty()) lines.push_back(engine::EngineText(str::kNoChanges));
  const NodePtr cancel = Button(kChangesCancel, str::kCancel, ShowReturnPage);
  ShowDialog(BandDialog(kChangesBand, {.onEscape = ShowReturnPage},
                        {
                            Label(kChangesTitle, title),
                            Label(kChangesText, text),
                            ListBox(kChangesList, {.options = [lines] { return lines; }, .onClose = ShowReturnPage}),
                            ok,
                            cancel,
                        }),
             ok ? ok : cancel);
}

// The board's after-save hook, and any module that waits for the end of the save, find the log, the favourites and the
// layout already stored.
void OnSaveAndResetOk(ByteSpan log) {
  // This check comes before the first write, so when it returns true nothing has been stored yet.
  if (engine::RunNoSubmitCheck()) return ShowReturnPage();
  if (!log.empty()) IgnoreError(WriteEventLog(log));
  StoreQxModeChoices();
  // Both results are joined with &=, which does not short-circuit, so the layout is still saved
  // after the favourites fail. One failure is enough to pass false to SaveSettingsAndLeave.
  bool companionsStored = !IsError(Favorites().Save());
  companionsStored &= !IsError(SaveFrontPageLayout());
  if (SaveSettingsAndLeave(companionsStored)) engine::State().resetNeeded = true;
}

}  // namespace

void OpenSaveAndResetDialog() {
  const std::vector<Text> lines = CollectChangedSettings();
  // The log is made when the dialog opens and kept inside the action, so it matches the list the
  // user saw. With no changes it is empty, and the stored log of an earlier save is not
  // overwritten.
  const auto save = [log = lines.empty() ? std::vector<uint8_t>{} : MakeEventLog(lines)] { OnSaveAndResetOk(log); };
  ShowChangesDialog(str::kSaveAndReset, str::kSaveAndResetQuestion, lines, Button(kChangesOk, str::kOk, save));
}

void OpenLastModifiedDialog() {
  ShowChangesDialog(str::kLastModified, str::kLastModifiedText, ReadEventLog(), nullptr);
}

}  // namespace zorv::gui
