#include "update/page/qx_flash_page.h"

#include "base/format.h"
#include "engine/hii/strings.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/time/deferred_call.h"
#include "strings/drives.h"
#include "strings/qx_flash.h"
#include "themes/qx_flash.h"
#include "update/internet/internet_update.h"

namespace zorv::update {
namespace {

using engine::EngineText;
using namespace gui;
using namespace themes::qx_flash;

constexpr uint64_t kWhole = 100;

NodePtr StorageTab() {
  return Group(kStorageTab,
               {PictureBox(kStorageMark), PictureBox(kStorageIcon), Label(kStorageTitle, str::kStorageDevices)});
}

NodePtr InternetButton(const Action& onPress) {
  const auto title = [] { return EngineText(InternetOnline() ? str::kInternetOnline : str::kInternetOffline); };
  return onPress ? Button(kInternetButton, title, onPress) : nullptr;
}

}  // namespace

QxFlashPage::QxFlashPage(const Actions& actions)
    : browser_(EnumerateFileSystems(),
               {.extensions = {u".cap", u".CAP"}, .onFile = actions.onFile, .onEscape = actions.onLeave}),
      help_(HelpCard(kHelp, str::kUpdaterKeys)),
      progressCard_(BuildProgressCard()) {
  if (const std::optional<std::string> model = RunningModel()) running_ = DescribeRunningFirmware(*model);
  Nodes content = browser_.nodes();
  content.insert(content.end(), {
                                    FirmwareCard(themes::tool::kRunningCard, themes::tool::kChipIcon, str::kFlashTitle,
                                                 [this] { return running_; }),
                                    PictureBox(kSourceRule),
                                    StorageTab(),
                                    InternetButton(actions.onInternet),
                                    FirmwareCard(kFileCard, kFileIcon, str::kFileTitle, [this] { return file_; }),
                                    help_,
                                    progressCard_,
                                });
  page_ = ToolScreen(str::kUpdaterTitle, {.onEscape = actions.onLeave}, content);
  HideProgress();
}

NodePtr QxFlashPage::BuildProgressCard() {
  const auto figure = [this] { return Format(u"%d%%", progress_.value * kWhole / std::max(progress_.maximum, 1U)); };
  return Group(kProgressCard, {
                                  Node(ControlTypeCode::kProgressBar, kProgressBar,
                                       Bind({.type = ValueTypeCode::kInt64, .value = [this] { return progress_; }})),
                                  Label(kProgressFigure, figure),
                                  Label(kStatusLine, str::kProcessing),
                              });
}

void QxFlashPage::ShowImageBiosInfo(const ImageIdentity& image) {
  file_ = {EngineText(str::kModelIs) + Widen(image.model), EngineText(str::kVersionIs) + Widen(image.version),
           EngineText(str::kDateIs) + Widen(image.date)};
  page_->ApplyNodeUpdates();
}

void QxFlashPage::ShowProgress(uint32_t done, uint32_t total) {
  progress_ = {done, total};
  if (progressCard_->hidden()) {
    help_->SetHidden(true);
    progressCard_->SetHidden(false);
    ShowPageNode(page_);
  }
  progressCard_->ApplyNodeUpdates();
  RunDeferredCalls();
  GetWindowManager().PaintAndFlush();
}

void QxFlashPage::HideProgress() {
  progressCard_->SetHidden(true);
  help_->SetHidden(false);
}

}  // namespace zorv::update
