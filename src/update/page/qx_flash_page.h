// What the updater's page shows: the running firmware, the drives, the chosen file, and help or the write's progress.
#pragma once

#include "gui/pages/drives/file_browser.h"
#include "gui/pages/drives/tool_screen.h"
#include "update/page/flashing.h"

namespace zorv::update {

class QxFlashPage {
 public:
  struct Actions {
    std::function<void(const Text& path)> onFile;
    gui::Action onLeave;
    // Without it the page has no internet button.
    gui::Action onInternet;
  };

  explicit QxFlashPage(const Actions& actions);

  const gui::NodePtr& node() const { return page_; }
  gui::FileBrowser& browser() { return browser_; }

  void ShowImageBiosInfo(const ImageIdentity& image);

  // Draws at once, and reads neither keys nor the pointer: nothing may come between the steps of a write.
  void ShowProgress(uint32_t done, uint32_t total);
  void HideProgress();

 private:
  gui::NodePtr BuildProgressCard();

  gui::FileBrowser browser_;
  gui::FirmwareLines running_;
  gui::FirmwareLines file_;
  gui::ProgressValue progress_{};
  gui::NodePtr help_;
  gui::NodePtr progressCard_;
  gui::NodePtr page_;
};

}  // namespace zorv::update
