// Shows a progress box for as long as it lives, and moves it on from a timer while the download keeps the caller busy.
#pragma once

#include "base/event.h"
#include "base/text.h"
#include "uefi/board/post_screen.h"

namespace zorv::update {

class DownloadProgressBox {
 public:
  // While `percent` has nothing to say, the last figure stays. `onEscape` runs when the box reports Esc.
  DownloadProgressBox(std::function<std::optional<size_t>()> percent, std::function<void()> onEscape);
  DownloadProgressBox(const DownloadProgressBox&) = delete;
  ~DownloadProgressBox();

 private:
  // The key that the box took, if any.
  efi::MessageBoxHotKey Display(efi::ProgressPhase phase);

  Text title_;
  Text message_;
  size_t percent_ = 0;
  void* box_ = nullptr;
  Event timer_;
};

}  // namespace zorv::update
