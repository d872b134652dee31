#include "update/internet/download_progress.h"

#include "base/protocols.h"
#include "engine/hii/strings.h"
#include "strings/internet_update.h"

namespace zorv::update {

DownloadProgressBox::DownloadProgressBox(std::function<std::optional<size_t>()> percent, std::function<void()> onEscape)
    : title_(engine::EngineText(str::kDownloadTitle)), message_(engine::EngineText(str::kDownloadingFile)) {
  Display(efi::ProgressPhase::kOpen);
  const auto tick = [this, percent = std::move(percent), onEscape = std::move(onEscape)] {
    percent_ = percent().value_or(percent_);
    if (Display(efi::ProgressPhase::kUpdate).scanCode == efi::ScanCode::kEscape) onEscape();
  };
  timer_ = Event::Every(100ms, tick).valueOr({});
}

DownloadProgressBox::~DownloadProgressBox() {
  timer_.Close();
  Display(efi::ProgressPhase::kClose);
}

efi::MessageBoxHotKey DownloadProgressBox::Display(efi::ProgressPhase phase) {
  efi::MessageBoxHotKey key{};
  if (auto* screen = LocateProtocol<efi::PostScreenProtocol>()) {
    IgnoreError(screen->DisplayProgressBox(phase, title_.c_str(), message_.c_str(), nullptr, percent_, &box_, &key));
  }
  return key;
}

}  // namespace zorv::update
