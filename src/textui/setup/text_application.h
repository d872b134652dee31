// Setup on the text console. Nothing in the driver starts it, since setup runs graphically.
//
// Its owner opens the form sets, applies the text layout, creates it and then, until exitRequested(): clears the screen
// when TakeRepaintRequest() says so, draws the current page, flushes, and offers the next action to that page and, if
// the page does not take it, to the application.
#pragma once

#include <span>

#include "textui/setup/hot_objects.h"
#include "textui/setup/page_history.h"
#include "textui/setup/text_page.h"

namespace zorv::textui {

class TextApplication : public EngineObject {
 public:
  // With a page object for each page that is present now; kOutOfResources when there is none.
  static Result<std::unique_ptr<TextApplication>> Create(SetupHost& host, std::span<const HotKey> hotKeys);
  ~TextApplication() override;

  // The one that exists, or null.
  static TextApplication* Current();

  SetupHost& host() { return host_; }
  ActionObject& input() { return *input_; }

  TextPage& currentPage() { return *pages_[current_]; }
  // Null for a page without an object, which cannot be entered.
  TextPage* FindPage(engine::PageNumber number) const;
  // The pages of the tab bar.
  std::vector<engine::PageNumber> TopLevelPages() const;

  // Follows a submenu, perhaps to one of the page's questions.
  Status OpenPage(engine::PageNumber number, efi::QuestionId question = 0);
  // Starts afresh from a tab.
  Status SelectPage(engine::PageNumber number);
  // To the page from which the user came, or else to the parent. kNotFound when there is neither.
  Status GoBack();
  // Builds the page's object afresh from its record, for a page that has just been linked in below another, and
  // follows it there.
  Status RebuildPage(engine::PageNumber number);

  // Shows the message of the current page's first check that fails, and returns whether there is one.
  bool RunInconsistentCheck();
  bool IsHotKey(const Action& action) const;

  bool TakeRepaintRequest() { return std::exchange(repaintRequested_, false); }
  bool exitRequested() const { return exitRequested_; }
  void SetExitRequested(bool requested) { exitRequested_ = requested; }

  // The hot keys and the hot areas.
  Status HandleAction(Action& action) override;

 private:
  TextApplication(SetupHost& host, std::unique_ptr<ActionObject> input);

  void AddPage(const engine::PagePtr& record);
  void AddHotAreas();
  void Show(engine::PageNumber number);
  void OnMainAreaClick(const Action& action);
  void OnLegendClick(const Action& action, int line);

  SetupHost& host_;
  std::unique_ptr<ActionObject> input_;
  // By page number.
  std::vector<std::unique_ptr<TextPage>> pages_;
  std::vector<std::unique_ptr<HotKeyObject>> hotKeys_;
  std::vector<std::unique_ptr<HotClickObject>> hotAreas_;
  PageHistory history_;
  engine::PageNumber current_ = 0;
  bool repaintRequested_ = true;
  bool exitRequested_ = false;
};

}  // namespace zorv::textui
