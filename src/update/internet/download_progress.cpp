#include "update/internet/download_progress.h"

#include "base/protocols.h"
#include "engine/hii/strings.h"
#include "strings/internet_update.h"

namespace zorv::update {

DownloadProgressBox::DownloadProgressBox(std::function<std::optional<size_t>()> percent)
    : title_(engine::EngineText(str::kDownloadTitle)), message_(engine::EngineText(str::kDownloadingFile)) {
  Display(efi::ProgressPhase::kOpen);
  const auto tick = [this, percent = std::move(percent)] {
    percent_ = percent().value_or(percent_);
    Display(efi::ProgressPhase::kUpdate);
  };
  timer_ = Event::Every(100ms, tick).valueOr({});
}

DownloadProgressBox::~DownloadProgressBox() {
  timer_.Close();
  Display(efi::ProgressPhase::kClose);
}

void DownloadProgressBox::Display(efi::ProgressPhase phase) {
  if (auto* screen = LocateProtocol<efi::PostScreenProtocol>()) {
    IgnoreError(screen->DisplayProgressBox(phase, title_.c_str(), message_.c_str(), nullptr, percent_, &box_, nullptr));
  }
}

}  // namespace zorv::update
