// The ways to save, discard, load defaults and leave setup. Each asks first, and acts when the user agrees.
#pragma once

#include <cstdint>

#include "base/result.h"

namespace zorv::gui {

void ConfirmSaveAndExit();
void ConfirmSaveAndReset();
void ConfirmSaveChanges();
void ConfirmExitWithoutSaving();
void ConfirmResetWithoutSaving();
// Discards the edits and shows the front page.
void ConfirmQuitToFrontPage();
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmLoadUserDefaults();

// The action that an entry of the board's Exit or Tool form names by this id.
void RunMenuAction(uint16_t id);

// The start tab of Advanced Mode, or QxMode when the owner has chosen that and no driver is showing a form of its own.
// kNotFound when there is no form to show.
Status ShowStartPage();

// Saves the front page's layout, QxMode's choices and the settings, and ends the run. When the save is refused or
// fails, goes back to the main page and returns false; a refused one writes nothing.
bool SaveAndLeave();
// The same for the settings alone, for a caller that has written what goes with them; whether that went well is told
// once, after the settings were saved.
bool SaveSettingsAndLeave(bool companionsStored);

// Notes the language that leaving without saving goes back to, unless an earlier run has.
void RememberStartLanguage();

// What the pages ask of the firmware update, which lies a layer above. Set by the driver.
struct UpdateLinks {
  void (*enterQxFlash)() = nullptr;
};
UpdateLinks& GetUpdateLinks();

}  // namespace zorv::gui
