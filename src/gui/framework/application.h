// The application: the input devices and the loops that poll them. Everything runs on the one boot-services thread.
#pragma once

#include <functional>
#include <optional>

#include "engine/control_action.h"
#include "gui/framework/input/pointer_device.h"
#include "uefi/board/console_key.h"

namespace zorv::gui {

class CApplication {
 public:
  // For the frame buffer's screen. Detaching releases the driver.
  void AttachPointer(efi::PointerProtocol& protocol);
  void DetachPointer();
  // Null while none is attached.
  PointerDevice* pointerDevice() { return pointer_ ? &*pointer_ : nullptr; }
  // Reading sensors takes long enough to make a moving pointer stutter, so it waits while this holds.
  bool pointerBusy() const { return pointer_ && pointer_->busy(); }

  // The main loop, until Stop(). `afterInput` runs in every pass, between the timers and the deferred calls.
  void Run(const std::function<void()>& afterInput = {});
  // The same from inside one of its handlers: Stop() then ends this loop alone.
  void RunNested(const std::function<void()>& afterInput);
  void RunPass(const std::function<void()>& afterInput = {});
  void Stop() { stopRequested_ = true; }
  bool stopping() const { return stopRequested_; }

  // A popup's loop, until a handler sets `done`. Loops can nest, and each ends by its own flag.
  void RunModalLoop(const bool& done);
  // One pass of it, for a popup that only wants to be drawn.
  void RunModalPass();

  // Each answers whether it dispatched anything.
  bool PollKey();
  bool PollPointer();
  // For a job that keeps the loops from running: takes the next key and pointer change without dispatching them, and
  // answers whether the owner asks to stop, by Esc or by a left press inside `button`.
  bool PollForCancel(const std::optional<Rect>& button);
  // The key being handled, or the last one.
  const efi::KeyRecord& key() const { return key_; }
  Point pointerPosition() const { return pointerPosition_; }

  // Before a popup's loop, so that the release of a held button does not reach it.
  void ForgetLeftButton();
  // Ends an open press without a click, and every drag.
  void CancelPointerCapture();
  void ClearPointerHover();

  // Shorthands for the focus group.
  void AddFocusMember(CView& view, bool enabled);
  void ActivateFirstFocusable();
  void ClearFocusGroup();
  void SetKeyboardFocus(CView* view);

 private:
  void DrawAndPoll();
  bool ReadKey();
  void DispatchKey();
  void DispatchButtons(efi::PointerButton button);

  std::optional<PointerDevice> pointer_;
  efi::KeyRecord key_{};
  Point pointerPosition_;
  efi::PointerButton held_ = efi::PointerButton::kNone;
  bool stopRequested_ = false;
  bool nested_ = false;
};

CApplication& GetApplication();

}  // namespace zorv::gui
