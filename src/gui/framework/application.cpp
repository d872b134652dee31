#include "gui/framework/application.h"

#include <utility>

#include "base/cpu.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "base/singleton.h"
#include "engine/hooks.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/input/mouse_dispatcher.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/time/animation.h"
#include "gui/framework/time/deferred_call.h"
#include "gui/framework/time/tick_service.h"
#include "textui/keys.h"

namespace zorv::gui {

using efi::PointerButton;

CApplication& GetApplication() { return Singleton<CApplication>(); }

void CApplication::AttachPointer(efi::PointerProtocol& protocol) {
  pointer_.emplace(protocol, GetFrameBuffer().width(), GetFrameBuffer().height());
  held_ = PointerButton::kNone;
  stopRequested_ = false;
  GetTickService().Restart();
}

void CApplication::DetachPointer() { pointer_.reset(); }

void CApplication::Run(const std::function<void()>& afterInput) {
  stopRequested_ = false;
  do {
    RunPass(afterInput);
  } while (!stopRequested_);
}

void CApplication::RunNested(const std::function<void()>& afterInput) {
  const ScopedValue outerLoop{stopRequested_, false};
  const ScopedValue nested{nested_, true};
  Run(afterInput);
}

void CApplication::RunPass(const std::function<void()>& afterInput) {
  DrawAndPoll();
  if (afterInput) afterInput();
  RunDeferredCalls();
  if (pointer_) pointer_->Service();
  // The handler under a nested loop may be running in one of them.
  if (!nested_) GetWindowManager().FreeRemovedViews();
}

void CApplication::RunModalLoop(const bool& done) {
  while (!done) RunModalPass();
}

void CApplication::RunModalPass() {
  DrawAndPoll();
  RunDeferredCalls();
}

void CApplication::DrawAndPoll() {
  ApplyOverlayDrawing();
  // Layouts that a handler left pending before it opened a popup belong into the popup's first frame.
  RunDeferredCalls();
  GetWindowManager().PaintAndFlush();
  GetAnimationManager().Step();
  cpu::Pause();
  PollKey();
  PollPointer();
  GetTickService().RunDueTicks();
}

bool CApplication::ReadKey() {
  if (textui::ConsoleKeys()) {
    const Result<efi::KeyRecord> key = textui::ReadKey();
    if (!key) return false;
    key_ = *key;
    // A held key must not build a backlog. A modifier alone reads as no key, so what was typed after it stays.
    textui::DiscardTypedAhead();
    return true;
  }
  auto* keys = HandleProtocol<efi::SimpleTextInputExProtocol>(System().consoleInHandle);
  efi::KeyData data{};
  if (!keys || IsError(keys->ReadKeyStrokeEx(keys, &data))) return false;
  key_ = {data.key.scanCode, data.key.character, data.shiftState, data.toggleState, {}, 0};
  return !key_.isPartial();
}

bool CApplication::PollKey() {
  if (!ReadKey()) return false;
  DispatchKey();
  return true;
}

void CApplication::DispatchKey() { GetFocusGroup().DispatchKey(engine::Hooks().mapKeyToAction(key_)); }

bool CApplication::PollPointer() {
  const std::optional<PointerState> state = pointer_ ? pointer_->Read() : std::nullopt;
  if (!state) return false;
  if (state->button == PointerButton::kWheelUp || state->button == PointerButton::kWheelDown) {
    key_ = {};
    key_.scanCode = state->button == PointerButton::kWheelUp ? efi::ScanCode::kUp : efi::ScanCode::kDown;
    DispatchKey();
    return true;
  }
  pointerPosition_ = state->position;
  GetMainWindow().pointerIcon().SetPosition(pointerPosition_.x, pointerPosition_.y);
  DispatchButtons(state->button);
  return true;
}

bool CApplication::PollForCancel(const std::optional<Rect>& button) {
  if (ReadKey() && key_.scanCode == efi::ScanCode::kEscape) return true;
  const std::optional<PointerState> state = pointer_ ? pointer_->Read() : std::nullopt;
  if (!state || state->button == PointerButton::kWheelUp || state->button == PointerButton::kWheelDown) return false;
  pointerPosition_ = state->position;
  GetMainWindow().pointerIcon().SetPosition(pointerPosition_.x, pointerPosition_.y);
  // The release that follows must not reach the button under the pointer as a click.
  held_ = PointerButton::kNone;
  return state->button == PointerButton::kLeft && button && button->Contains(pointerPosition_.x, pointerPosition_.y);
}

void CApplication::DispatchButtons(PointerButton button) {
  CMouseDispatcher& dispatcher = GetMouseDispatcher();
  const PointerButton previous = std::exchange(held_, button);
  const bool holds = button == PointerButton::kLeft || button == PointerButton::kRight;
  if (holds && button == previous) return dispatcher.Move(pointerPosition_);

  if (button == PointerButton::kLeft) dispatcher.LeftDown(pointerPosition_);
  if (button == PointerButton::kRight) dispatcher.RightDown(pointerPosition_);
  if (button == PointerButton::kMiddle) dispatcher.Middle(pointerPosition_);
  if (previous == PointerButton::kRight) dispatcher.RightUp();
  if (previous == PointerButton::kLeft) dispatcher.LeftUp(pointerPosition_);
  if (!holds && button != PointerButton::kMiddle) dispatcher.Move(pointerPosition_);
}

void CApplication::ForgetLeftButton() {
  if (held_ == PointerButton::kLeft) held_ = PointerButton::kNone;
}

void CApplication::CancelPointerCapture() { GetMouseDispatcher().CancelCapture(); }

void CApplication::ClearPointerHover() { GetMouseDispatcher().ForgetHover(); }

void CApplication::AddFocusMember(CView& view, bool enabled) { GetFocusGroup().AddOrUpdate(view, enabled); }

void CApplication::ActivateFirstFocusable() { GetFocusGroup().ActivateFirstEnabled(); }

void CApplication::ClearFocusGroup() { GetFocusGroup().Clear(); }

void CApplication::SetKeyboardFocus(CView* view) { GetFocusGroup().SetActive(view); }

}  // namespace zorv::gui
