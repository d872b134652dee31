// QxMode: the whole computer on one screen, with the few settings that most owners want.
#pragma once

namespace zorv::gui {

// Makes it the main page.
void EnterQxMode();
// Goes from either main page to the other.
void ToggleQxMode();

bool QxModeInFront();
// Advanced Mode or QxMode, without a dialog over it.
bool MainPageInFront();

// The rest do nothing unless QxMode is the main page.

// Turns its tuning profile and its boot order into edits.
void StoreQxModeChoices();
// Drops those two choices, and shows the defaults that were just loaded.
void ShowDefaultsInQxMode();
// Stops what moves on the page, before another becomes the main page.
void CloseQxMode();
// After the CPU fan's curve has changed.
void RefreshQxFanChart();

}  // namespace zorv::gui
