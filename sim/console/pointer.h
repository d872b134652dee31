// The mouse, behind the board's pointer protocol. Each poll takes one queued report.
#pragma once

#include <deque>

#include "uefi/board/pointer.h"

namespace zorv::sim {

class Pointer {
 public:
  struct Report {
    int32_t x = 0;
    int32_t y = 0;
    efi::PointerButton button = efi::PointerButton::kNone;
  };
  struct Area {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;

    bool operator==(const Area&) const = default;
  };

  // Installs the protocol, unless it is there.
  efi::PointerProtocol& Connect();

  void Queue(const Report& report) { waiting_.push_back(report); }
  bool allRead() const { return waiting_.empty(); }
  // The report that will stand once all have been read.
  Report latest() const { return waiting_.empty() ? current_ : waiting_.back(); }

  // Between Initialize and Release.
  bool running() const { return running_; }
  efi::PointerDisplayMode displayMode() const { return displayMode_; }
  // As the last SetArea and Initialize gave them.
  Area area() const { return area_; }
  uint32_t mode() const { return mode_; }
  void SetBusy(bool busy) { busy_ = busy; }

  Status Poll(efi::PointerProtocol* self);
  Status SetArea(efi::PointerProtocol* self, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
  Status GetPosition(efi::PointerProtocol* self, int32_t* x, int32_t* y, int32_t* z);
  Status GetButton(efi::PointerProtocol* self, efi::PointerButton* button);
  Status InitializePointer(efi::PointerProtocol* self, uint32_t mode);
  Status ReleasePointer(efi::PointerProtocol* self);
  Status SetDisplayMode(efi::PointerProtocol* self, efi::PointerDisplayMode mode);
  efi::Boolean IsBusy(efi::PointerProtocol*) { return busy_; }
  Status StartPointer(efi::PointerProtocol*) { return Status::kSuccess; }
  Status StopPointer(efi::PointerProtocol*) { return Status::kSuccess; }
  Status ServicePointer(efi::PointerProtocol*, void* /*device*/) { return Status::kSuccess; }

 private:
  efi::PointerProtocol protocol_{};
  std::deque<Report> waiting_;
  Report current_;
  efi::PointerDisplayMode displayMode_ = efi::PointerDisplayMode::kHidden;
  Area area_;
  uint32_t mode_ = 0;
  bool running_ = false;
  bool busy_ = false;
};

}  // namespace zorv::sim
