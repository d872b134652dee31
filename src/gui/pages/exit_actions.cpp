/*
 * Puts a question in front of the ways to save, discard, load defaults or leave, and runs the
 * chosen action from the popup's callback. The outcome is left in engine::State: exitRequested
 * records that settings were saved without leaving, and resetNeeded that a reset is due. Exits end
 * in Application::Stop, while actions that replace the edit values and stay in setup go through
 * ShowNewValues. The language to go back to lives in a singleton and moves forward when values are
 * saved in place.
 */
#include "gui/pages/exit_actions.h"

#include "base/singleton.h"
#include "engine/forms/form_sets.h"
#include "engine/hii/languages.h"
#include "engine/hooks.h"
#include "engine/questions/conditions.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "gui/framework/application.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/boot/front_page.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/save_dialog.h"
#include "gui/pages/info/tuning.h"
#include "gui/pages/qx_mode/qx_mode.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/engine.h"

namespace zorv::gui {
namespace {

using engine::State;

struct StartLanguage {
  std::string code;
};

// Empty until RememberStartLanguage first runs. A save that stays in setup replaces it, so a later
// quit does not undo a saved language.
std::string& LanguageToGoBackTo() { return Singleton<StartLanguage>().code; }

// After the edit values were replaced wholesale, which can change the dynamic lists too.
void ShowNewValues() {
  // Both refreshes come before the page is shown, so that it does not appear with the old values.
  SnapshotTuningState();
  GetAdvancedMode().MarkStale();
  ShowReturnPage();
}

void Discard() {
  // Settings that were saved earlier in this run still need their reset.
  if (!State().exitRequested) State().resetNeeded = false;
  IgnoreError(engine::DiscardChanges());
  // Cleared only now, because the test above needs the old value.
  State().exitRequested = false;
}

void ReleaseSetupState() {
  // Toggled only when it is on, since a blind toggle would open it.
  if (OverlayShownByToggle()) IgnoreError(ToggleOverlay());
  engine::Languages().display = LanguageToGoBackTo();
}

void QxFlashMenuAction() {
  // Without a link from the driver the entry does nothing.
  if (const auto enter = GetUpdateLinks().enterQxFlash) enter();
}

struct MenuAction {
  uint16_t id;
  void (*run)();
};

constexpr MenuAction kMenuActions[] = {
    {1, ConfirmSaveAndExit},        {2, ConfirmExitWithoutSaving},     {3, ConfirmSaveChanges},
    {4, ConfirmLoadPreviousValues}, {5, ConfirmLoadOptimizedDefaults}, {6, ConfirmSaveUserDefaults},
    {7, ConfirmLoadUserDefaults},   {9, OpenSaveAndResetDialog},       {10, ConfirmResetWithoutSaving},
    {39, QxFlashMenuAction},
};

}  // namespace

Status ShowStartPage() {
  // Advanced Mode starts even when QxMode follows; if it fails, its status is returned and QxMode
  // is not entered.
  TRY(GetAdvancedMode().Start());
  if (ReadSetupByte(SetupByte::kStartInQxMode) != 0 && !engine::CurrentSendForm()) EnterQxMode();
  return Status::kSuccess;
}

bool SaveAndLeave() {
  // A save that a form refuses writes nothing at all.
  if (engine::RunNoSubmitCheck()) {
    ShowReturnPage();
    return false;
  }
  // Both run after the check, so a refused save leaves the layout and the choices unwritten too. A
  // failed layout does not stop the save; it is passed on to be reported.
  const bool layoutStored = !IsError(SaveFrontPageLayout());
  StoreQxModeChoices();
  return SaveSettingsAndLeave(layoutStored);
}

bool SaveSettingsAndLeave(bool companionsStored) {
  if (!engine::SaveChanges()) {
    ShowReturnPage();
    return false;
  }
  // The settings are saved by now, so this is told but does not hold up the exit.
  if (!companionsStored) engine::ReportFailedSave();
  GetApplication().Stop();
  return true;
}

void ConfirmSaveAndExit() { ShowConfirmPopup(str::kSaveAndExit, str::kSaveAndExitQuestion, SaveAndLeave); }

void ConfirmSaveAndReset() {
  ShowConfirmPopup(str::kSaveAndReset, str::kSaveAndResetQuestion, [] {
    // The flag is set only when the save went through, as the user stays in setup otherwise.
    if (SaveAndLeave()) State().resetNeeded = true;
  });
}

void ConfirmSaveChanges() {
  ShowConfirmPopup(str::kSaveSetupValues, str::kSaveQuestion, [] {
    if (engine::SaveChanges()) {
      LanguageToGoBackTo() = engine::Languages().display;
      // Tells Discard that values were already saved, so that it keeps their pending reset.
      State().exitRequested = true;
    }
    ShowReturnPage();
  });
}

void ConfirmExitWithoutSaving() {
  ShowConfirmPopup(str::kExitWithoutSaving, str::kExitWithoutSavingQuestion, [] {
    Discard();
    GetApplication().Stop();
  });
}

void ConfirmQuitToFrontPage() {
  ShowConfirmPopup(str::kExitWithoutSaving, str::kExitWithoutSavingQuestion, [] {
    Discard();
    ReleaseSetupState();
    CloseQxMode();
    ShowFrontPage();
    ShowNewValues();
  });
}

void ConfirmResetWithoutSaving() {
  ShowConfirmPopup(str::kResetWithoutSaving, str::kResetQuestion, [] {
    // The edits are not discarded first; only the flags change before the run ends.
    State().resetNeeded = true;
    State().exitRequested = false;
    GetApplication().Stop();
  });
}

void ConfirmLoadPreviousValues() {
  ShowConfirmPopup(str::kLoadPreviousValues, str::kLoadPreviousValuesQuestion, [] {
    IgnoreError(engine::DiscardChanges());
    const std::string_view language = AsciiFromBytes(engine::Defaults().languageAtEntry);
    if (!language.empty()) engine::Languages().display = language;
    ShowNewValues();
  });
}

void ConfirmLoadOptimizedDefaults() {
  ShowConfirmPopup(str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaultsQuestion, [] {
    engine::Hooks().loadDefaults(engine::Defaults().standard, nullptr);
    ShowNewValues();
    ShowDefaultsInQxMode();
  });
}

void ConfirmSaveUserDefaults() {
  ShowConfirmPopup(str::kSaveUserDefaults, str::kSaveQuestion, [] {
    if (IsError(engine::SaveUserDefaults())) return ShowNotice(str::kError, str::kUserDefaultsNotSaved);
    LanguageToGoBackTo() = engine::Languages().display;
    ShowReturnPage();
  });
}

void ConfirmLoadUserDefaults() {
  ShowConfirmPopup(str::kRestoreUserDefaults, str::kRestoreUserDefaultsQuestion, [] {
    engine::LoadUserDefaults();
    ShowNewValues();
  });
}

void RunMenuAction(uint16_t id) {
  for (const MenuAction& action : kMenuActions) {
    // The ids in the table are distinct, so at most one action runs. An id that is absent, such as
    // 8, does nothing.
    if (action.id == id) action.run();
  }
}

void RememberStartLanguage() {
  if (LanguageToGoBackTo().empty()) LanguageToGoBackTo() = engine::Languages().display;
}

UpdateLinks& GetUpdateLinks() { return Singleton<UpdateLinks>(); }

}  // namespace zorv::gui
