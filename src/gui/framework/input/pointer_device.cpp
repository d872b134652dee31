#include "gui/framework/input/pointer_device.h"

#include <algorithm>
#include <utility>

#include "gui/framework/overlay/overlay.h"

namespace zorv::gui {

// A driver that refuses one of these calls leaves setup to the keyboard, so their results are of no use.
PointerDevice::PointerDevice(efi::PointerProtocol& protocol, int screenWidth, int screenHeight)
    : protocol_(protocol), reach_{-screenWidth, -screenHeight, 2 * screenWidth, 2 * screenHeight} {
  IgnoreError(
      protocol_.SetArea(&protocol_, 0, 0, static_cast<uint32_t>(screenWidth), static_cast<uint32_t>(screenHeight)));
  IgnoreError(protocol_.Initialize(&protocol_, efi::kPointerGraphicsMode));
  SetDisplayMode(efi::PointerDisplayMode::kDrawnByCaller);
  last_.position = ReadPosition();
  last_.button = ReadButton();
}

PointerDevice::~PointerDevice() { IgnoreError(protocol_.Release(&protocol_)); }

// A driver may place the pointer past the screen's edges. A screen's size beyond them is held there, so that no sum of
// a position and a view's coordinates, sizes or speeds can overflow.
Point PointerDevice::ReadPosition() {
  IgnoreError(protocol_.Poll(&protocol_));
  Point position = last_.position;
  int32_t z = 0;
  IgnoreError(protocol_.GetPosition(&protocol_, &position.x, &position.y, &z));
  return {std::clamp(position.x, reach_.left, reach_.right), std::clamp(position.y, reach_.top, reach_.bottom)};
}

efi::PointerButton PointerDevice::ReadButton() {
  auto button = efi::PointerButton::kNone;
  IgnoreError(protocol_.GetButton(&protocol_, &button));
  return button;
}

std::optional<PointerState> PointerDevice::Read() {
  PointerState state{ReadPosition()};
  if (!OverlayClaimsPointer(state.position)) state.button = ReadButton();
  if (std::exchange(last_, state) == state) return std::nullopt;
  return state;
}

void PointerDevice::Service() { IgnoreError(protocol_.Service(&protocol_, this)); }

void PointerDevice::Suspend() {
  IgnoreError(protocol_.Stop(&protocol_));
  IgnoreError(protocol_.Release(&protocol_));
}

void PointerDevice::Resume() {
  IgnoreError(protocol_.Initialize(&protocol_, efi::kPointerGraphicsMode));
  IgnoreError(protocol_.Start(&protocol_));
}

void PointerDevice::SetDisplayMode(efi::PointerDisplayMode mode) {
  IgnoreError(protocol_.SetDisplayMode(&protocol_, mode));
}

bool PointerDevice::busy() const { return protocol_.IsBusy(&protocol_) != 0; }

}  // namespace zorv::gui
