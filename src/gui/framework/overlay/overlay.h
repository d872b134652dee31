// The board's on-screen keyboard. It draws into a window of ours that the user can drag, and sees the pointer only
// while the pointer is over it. On a board without one, everything here does nothing.
#pragma once

#include <functional>

#include "base/result.h"
#include "gui/framework/view/view_types.h"
#include "uefi/board/overlay.h"

namespace zorv::gui {

// Starts the panel's driver and makes its window, as far as that has not been done.
Status AcquireOverlay();
// Hides the panel and takes our interfaces back, at the end of a run.
void ReleaseOverlay();

void ShowOverlayAt();
// The user's own switch: a panel opened this way stays when an edit box is left.
Status ToggleOverlay();
void ShowOverlayForEditBox(efi::OverlayInputMode mode);
// Hides the panel if it was opened for an edit box, and resets its input mode.
void HideOverlay();
void BringOverlayToFront();

bool OverlayShown();
bool OverlayShownByToggle();
// The left button is held on the panel's window.
bool OverlayPressed();

// Called when the panel draws a part of itself and no whole picture is there to patch.
void SetOverlayImageResetHandler(std::function<void()> handler);

// Hands the pointer to the panel, or takes it away.
bool OverlayClaimsPointer(Point pointer);
// The driver may draw from a timer event; what it drew reaches the views only here, between two passes.
void ApplyOverlayDrawing();

}  // namespace zorv::gui
