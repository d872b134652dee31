// Advanced Mode: the board's forms as tabs and sub-pages, inside the frame of advanced/frame.h. Each tab remembers the
// page last shown in it. A page is built when it is first shown.
#pragma once

#include "gui/pages/advanced/form_page.h"

namespace zorv::gui {

class AdvancedMode {
 public:
  // Builds the frame and its tabs.
  AdvancedMode();

  const NodePtr& page() const { return frame_; }
  bool inFront() const { return CurrentPageNode() == frame_; }

  // Makes this the main page, showing its start tab. kNotFound when there is no form to show.
  Status Start();

  // Shows a page within the current tab.
  void ShowAdvancedModeTab(engine::PageNumber number);
  // Shows the question's page within its own tab, and focuses the question.
  void ShowQuestion(const engine::ControlRecord& control);
  // Shows the current tab's page, as a press of its button does.
  void FocusCurrentTab();
  // Shows the page above the current one. Says whether there was one.
  bool GoUp();

  // Brings the rows of the current page in line with its form and its dynamic lists.
  void ReattachPageNodes();
  // The engine's pages have changed; OnIdle acts on it, once for any number of changes.
  void MarkStale() { stale_ = true; }
  void OnIdle();

 private:
  struct Tab {
    engine::PageNumber top;
    engine::PageNumber lastShown;
    efi::FormId form;
    NodePtr button;
  };

  NodePtr BuildTabBar();
  Tab* FindTab(engine::PageNumber top);
  FormPage* FindOrBuildPage(engine::PageNumber number);
  Text BuildPagePath(engine::PageNumber number) const;
  void SelectTab(Tab& tab);
  void OnTabButton(Tab& tab);
  void SwitchTo(FormPage& page);
  void UpdateRows();
  void FocusCurrentPage();
  void KeepFocusOperable();
  void FollowChangedPages();
  void StartTabPageMoves();
  void StopTabPageMoves();
  void ShowHelp(const engine::ControlPtr& control);
  void RefreshTimedQuestions();
  void RefreshCurrentPage(bool (GuiItemHeader::*refresh)());

  std::vector<Tab> tabs_;
  std::vector<std::unique_ptr<FormPage>> pages_;
  NodePtr pageArea_;
  NodePtr helpLine_;
  NodePtr frame_;
  engine::ControlPtr helpSubject_;
  Tab* tab_ = nullptr;
  FormPage* current_ = nullptr;
  FormPage* previous_ = nullptr;
  // The pages entered from the My Favorite tab, which are left the way they were entered and not through their parents.
  std::vector<engine::PageNumber> favoriteTrail_;
  bool selectingTab_ = false;
  bool stale_ = false;
};

AdvancedMode& GetAdvancedMode();
bool AdvancedModeInFront();

// Whether the owner has left the animations on.
bool PageAnimationsEnabled();

}  // namespace zorv::gui
