#include "sim/console/pointer.h"

#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {

efi::PointerProtocol& Pointer::Connect() {
  if (protocol_.Poll) return protocol_;
  protocol_.Poll = SERVICE(Pointer, Poll);
  protocol_.SetArea = SERVICE(Pointer, SetArea);
  protocol_.Start = SERVICE(Pointer, StartPointer);
  protocol_.Stop = SERVICE(Pointer, StopPointer);
  protocol_.GetPosition = SERVICE(Pointer, GetPosition);
  protocol_.Initialize = SERVICE(Pointer, InitializePointer);
  protocol_.GetButton = SERVICE(Pointer, GetButton);
  protocol_.Release = SERVICE(Pointer, ReleasePointer);
  protocol_.SetDisplayMode = SERVICE(Pointer, SetDisplayMode);
  protocol_.IsBusy = SERVICE(Pointer, IsBusy);
  protocol_.Service = SERVICE(Pointer, ServicePointer);
  if (!InstallProtocol(protocol_)) Fatal("the pointer protocol could not be installed");
  return protocol_;
}

Status Pointer::Poll(efi::PointerProtocol*) {
  if (!running_ || waiting_.empty()) return Status::kNotReady;
  current_ = waiting_.front();
  waiting_.pop_front();
  return Status::kSuccess;
}

Status Pointer::SetArea(efi::PointerProtocol*, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  area_ = {left, top, width, height};
  current_ = {static_cast<int32_t>(left + width / 2), static_cast<int32_t>(top + height / 2)};
  return Status::kSuccess;
}

Status Pointer::GetPosition(efi::PointerProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  *x = current_.x;
  *y = current_.y;
  *z = 0;
  return Status::kSuccess;
}

Status Pointer::GetButton(efi::PointerProtocol*, efi::PointerButton* button) {
  *button = current_.button;
  return Status::kSuccess;
}

Status Pointer::InitializePointer(efi::PointerProtocol*, uint32_t mode) {
  mode_ = mode;
  running_ = true;
  return Status::kSuccess;
}

Status Pointer::ReleasePointer(efi::PointerProtocol*) {
  running_ = false;
  return Status::kSuccess;
}

Status Pointer::SetDisplayMode(efi::PointerProtocol*, efi::PointerDisplayMode mode) {
  displayMode_ = mode;
  return Status::kSuccess;
}

}  // namespace zorv::sim
