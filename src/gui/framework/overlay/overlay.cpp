#include "gui/framework/overlay/overlay.h"

#include "base/protocols.h"
#include "base/singleton.h"
#include "gui/framework/application.h"
#include "gui/framework/overlay/overlay_control.h"
#include "gui/framework/overlay/overlay_link.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/main_window.h"

namespace zorv::gui {
namespace {

struct OverlayState {
  std::optional<OverlayLink> link;
  WidgetRef<COverlayControl> window;
  std::function<void()> onImageReset;
  bool shownByToggle = false;
  bool shownByEditBox = false;
};

OverlayState& Overlay() { return Singleton<OverlayState>(); }

// Null until the overlay is acquired.
efi::OverlayProtocol* Driver() { return Overlay().link ? &Overlay().link->driver() : nullptr; }

void MovePanel(Point corner) {
  if (efi::OverlayProtocol* driver = Driver())
    IgnoreError(driver->SetPosition(driver, 0, static_cast<uint32_t>(corner.y), static_cast<uint32_t>(corner.x)));
}

void HidePanel() {
  IgnoreError(Driver()->Hide(Driver()));
  if (Overlay().window) Overlay().window->view().SendToBack();
}

}  // namespace

Status AcquireOverlay() {
  OverlayState& overlay = Overlay();
  if (!overlay.link) {
    auto* driver = LocateProtocol<efi::OverlayProtocol>();
    const PointerDevice* pointer = GetApplication().pointerDevice();
    if (!driver || !pointer) return Status::kNotFound;
    overlay.link.emplace(*driver, *GetFrameBuffer().output(), pointer->protocol());
  }
  if (!overlay.window) {
    overlay.window = &Create<COverlayControl>(GetMainWindow().view(), MovePanel);
    GetMainWindow().pointerIcon().BringToFront();
  }
  overlay.link->SetFramed(true);
  return Status::kSuccess;
}

void ReleaseOverlay() {
  OverlayState& overlay = Overlay();
  overlay.link.reset();
  if (overlay.window) overlay.window->view().Remove();
  overlay.shownByToggle = false;
  overlay.shownByEditBox = false;
}

void ShowOverlayAt() {
  if (!Driver()) return;
  IgnoreError(Driver()->Show(Driver()));
  Overlay().link->Fetch();
  ApplyOverlayDrawing();
}

Status ToggleOverlay() {
  TRY(AcquireOverlay());
  Overlay().shownByToggle = !OverlayShown();
  if (Overlay().shownByToggle) {
    ShowOverlayAt();
    BringOverlayToFront();
  } else {
    HidePanel();
  }
  return Status::kSuccess;
}

void ShowOverlayForEditBox(efi::OverlayInputMode mode) {
  if (IsError(AcquireOverlay())) return;
  IgnoreError(Driver()->SetInputMode(Driver(), mode));
  // The panel may have closed itself since the user opened it, so only what is on screen counts.
  if (!OverlayShown()) {
    ShowOverlayAt();
    Overlay().shownByEditBox = true;
  }
  BringOverlayToFront();
}

void HideOverlay() {
  if (!Driver()) return;
  if (std::exchange(Overlay().shownByEditBox, false)) HidePanel();
  IgnoreError(Driver()->SetInputMode(Driver(), efi::OverlayInputMode::kNone));
}

void BringOverlayToFront() {
  if (Overlay().window) Overlay().window->view().BringToFront();
}

bool OverlayShown() { return Driver() && Driver()->active; }

bool OverlayShownByToggle() { return Overlay().shownByToggle; }

bool OverlayPressed() { return Overlay().window && Overlay().window->pressed(); }

void SetOverlayImageResetHandler(std::function<void()> handler) { Overlay().onImageReset = std::move(handler); }

bool OverlayClaimsPointer(Point pointer) {
  OverlayState& overlay = Overlay();
  return overlay.link && overlay.link->OfferPointer(pointer, overlay.window && overlay.window->dragging());
}

void ApplyOverlayDrawing() {
  OverlayState& overlay = Overlay();
  if (!overlay.link || !overlay.window) return;
  const OverlayLink::Changes changes = overlay.link->TakeChanges();
  if (changes.drawn) overlay.window->Refresh(overlay.link->panel(), overlay.link->CopyPicture());
  if (changes.visible) overlay.window->view().SetVisible(*changes.visible);
  if (changes.pictureReset && overlay.onImageReset) overlay.onImageReset();
}

}  // namespace zorv::gui
