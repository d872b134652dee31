#include "gui/pages/advanced/advanced_mode.h"

#include "base/scoped_value.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/questions/conditions.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "gui/controls/containers/page_container.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/widgets/live_refresh.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/advanced/frame.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/favorites/favorite_list.h"
#include "themes/advanced_mode.h"

namespace zorv::gui {
namespace {

using engine::Database, engine::PageNumber, engine::PagePtr;

Text TitleOf(PageNumber number) {
  const PagePtr page = Database().GetPageRecord(number);
  return page ? engine::HiiText(page->handle, page->title) : Text{};
}

CPageContainer* ContainerOf(const FormPage* page) { return page ? page->node()->widgetAs<CPageContainer>() : nullptr; }

}  // namespace

AdvancedMode& GetAdvancedMode() { return PerRun<AdvancedMode>(); }

bool AdvancedModeInFront() { return ExistingPerRun<AdvancedMode>() && GetAdvancedMode().inFront(); }

bool PageAnimationsEnabled() { return ReadSetupByte(SetupByte::kAnimationsOff) == 0; }

AdvancedMode::AdvancedMode() : pageArea_(Group(themes::advanced::kTabPageArea)) {
  helpLine_ = Label(themes::advanced::kHelpLine, [this] {
    return helpSubject_ ? engine::HiiText(helpSubject_->handle, helpSubject_->help) : Text{};
  });
  const auto leave = [this] {
    if (!GoUp()) ConfirmExitWithoutSaving();
  };
  frame_ = BuildAdvancedModeFrame({.onEscape = leave, .onTick = [this] { RefreshTimedQuestions(); }}, BuildTabBar(),
                                  pageArea_, helpLine_);
}

NodePtr AdvancedMode::BuildTabBar() {
  for (const PagePtr& page : Database().pages) {
    if (IsTabPage(*page)) tabs_.push_back({page->number, page->number, page->formId});
  }
  NodePtr bar = HorizontalList(themes::advanced::kTabBar);
  for (Tab& tab : tabs_) {
    tab.button = Button(
        themes::advanced::kTabButton, [&tab] { return TitleOf(tab.top); }, [this, &tab] { OnTabButton(tab); });
    bar->AppendChildNode(tab.button);
  }
  return bar;
}

Status AdvancedMode::Start() {
  const auto& pages = Database().pages;
  const auto first =
      std::find_if(pages.begin(), pages.end(), [](const PagePtr& page) { return IsShowablePage(*page); });
  if (first == pages.end()) return Status::kNotFound;
  SetReturnPage(frame_);
  if (tabs_.empty()) {
    ShowPageNode(frame_);
    ShowAdvancedModeTab((*first)->number);
    return Status::kSuccess;
  }
  const auto start = std::find_if(tabs_.begin(), tabs_.end(), [](const Tab& tab) { return tab.form == kStartTabForm; });
  SelectTab(start == tabs_.end() ? tabs_.front() : *start);
  return Status::kSuccess;
}

AdvancedMode::Tab* AdvancedMode::FindTab(PageNumber top) {
  const auto tab = std::find_if(tabs_.begin(), tabs_.end(), [top](const Tab& each) { return each.top == top; });
  return tab == tabs_.end() ? nullptr : &*tab;
}

void AdvancedMode::SelectTab(Tab& tab) {
  const ScopedValue withoutAnimation{selectingTab_, true};
  // A tab's button is pressed by getting the focus.
  ShowPageNode(frame_, tab.button);
}

void AdvancedMode::FocusCurrentTab() {
  if (tab_) SelectTab(*tab_);
}

void AdvancedMode::OnTabButton(Tab& tab) {
  FormPage* page = FindOrBuildPage(tab.lastShown);
  if (!page) page = FindOrBuildPage(tab.lastShown = tab.top);
  if (!page) return;
  tab_ = &tab;
  const bool changes = page != current_;
  SwitchTo(*page);
  if (changes && !selectingTab_ && PageAnimationsEnabled()) StartTabPageMoves();
}

FormPage* AdvancedMode::FindOrBuildPage(PageNumber number) {
  const PagePtr record = Database().GetPageRecord(number);
  if (!record || !IsShowablePage(*record)) return nullptr;
  for (const auto& page : pages_) {
    if (page->number() == number) return page.get();
  }
  pages_.push_back(std::make_unique<FormPage>(
      number, FormPage::Frame{.path = [this, number] { return BuildPagePath(number); },
                              .goBack = [this] { GoUp(); },
                              .showHelp = [this](const engine::ControlPtr& control) { ShowHelp(control); }}));
  pageArea_->AppendChildNode(pages_.back()->node());
  return pages_.back().get();
}

Text AdvancedMode::BuildPagePath(PageNumber number) const {
  std::vector<PageNumber> path;
  if (tab_ && tab_->form == kMyFavoriteTabForm) {
    path = favoriteTrail_;
    path.insert(path.begin(), tab_->top);
  } else {
    for (const PagePtr& page : PagesDownTo(Database().GetPageRecord(number))) path.push_back(page->number);
  }
  Text text;
  for (const PageNumber each : path) text += (text.empty() ? u"" : u"\\") + TitleOf(each);
  return text;
}

void AdvancedMode::ShowAdvancedModeTab(PageNumber number) {
  FormPage* page = FindOrBuildPage(number);
  if (!page) return;
  if (tab_ && tab_->form == kMyFavoriteTabForm) {
    favoriteTrail_.erase(
        number == tab_->top ? favoriteTrail_.begin() : std::find(favoriteTrail_.begin(), favoriteTrail_.end(), number),
        favoriteTrail_.end());
    if (number != tab_->top) favoriteTrail_.push_back(number);
    tab_->lastShown = number;
  } else if (Tab* owner = FindTab(PagesDownTo(Database().GetPageRecord(number)).front()->number)) {
    owner->lastShown = number;
  }
  SwitchTo(*page);
}

void AdvancedMode::ShowQuestion(const engine::ControlRecord& control) {
  const PagePtr page = Database().GetPageRecord(control.page);
  Tab* owner = page ? FindTab(PagesDownTo(page).front()->number) : nullptr;
  if (!owner) return ShowPageNode(frame_);
  owner->lastShown = page->number;
  SelectTab(*owner);
  if (current_) current_->FocusQuestion(control);
}

bool AdvancedMode::GoUp() {
  if (!current_) return false;
  if (tab_ && tab_->form == kMyFavoriteTabForm && !favoriteTrail_.empty()) {
    ShowAdvancedModeTab(favoriteTrail_.size() > 1 ? favoriteTrail_.end()[-2] : tab_->top);
    return true;
  }
  const std::vector<PagePtr> path = PagesDownTo(Database().GetPageRecord(current_->number()));
  if (path.size() < 2 || !IsShowablePage(*path.end()[-2])) return false;
  ShowAdvancedModeTab(path.end()[-2]->number);
  return true;
}

void AdvancedMode::SwitchTo(FormPage& page) {
  StopTabPageMoves();
  if (current_ && current_ != &page) current_->node()->SetHidden(true);
  previous_ = std::exchange(current_, &page);
  engine::State().currentPage = page.number();
  page.node()->SetHidden(false);
  UpdateRows();
  RefreshCurrentPage(&GuiItemHeader::OnPageShown);
  FocusCurrentPage();
  if (const PagePtr record = Database().GetPageRecord(page.number())) engine::RunInconsistentCheck(*record);
}

void AdvancedMode::UpdateRows() {
  const PagePtr record = Database().GetPageRecord(current_->number());
  if (!record) return;
  current_->SetControls(record->formId == kMyFavoriteTabForm ? Favorites().Controls() : record->controls);
  current_->node()->ApplyNodeUpdates();
}

void AdvancedMode::FocusCurrentPage() {
  if (!inFront() || current_->RestoreFocus()) return;
  ShowHelp(nullptr);
  if (tab_ && !tab_->button->widget()->focused()) tab_->button->Focus();
}

void AdvancedMode::ReattachPageNodes() {
  if (!current_) return;
  UpdateRows();
  // Only when the focus went with the old rows: an entry that the user is typing must not be disturbed.
  if (!GetFocusGroup().active()) FocusCurrentPage();
}

void AdvancedMode::OnIdle() {
  if (!current_) return;
  if (std::exchange(stale_, false)) FollowChangedPages();
  if (inFront()) KeepFocusOperable();
}

// An entry can gray or hide its own row, or the row that the focus was on its way to.
void AdvancedMode::KeepFocusOperable() {
  CFocusGroup& group = GetFocusGroup();
  if (CView* focused = group.active(); focused && !focused->enabled()) {
    focused->SendCommandUp(ControlCommand::kDown);
    group.DropActive(*focused);
  }
  if (!group.active()) FocusCurrentPage();
}

void AdvancedMode::FollowChangedPages() {
  if (FindOrBuildPage(current_->number())) {
    ReattachPageNodes();
  } else if (!GoUp() && !tabs_.empty()) {
    OnTabButton(tab_ ? *tab_ : tabs_.front());
  }
}

void AdvancedMode::StartTabPageMoves() {
  if (CPageContainer* leaving = ContainerOf(previous_)) leaving->StartMoveAnimation({.fadeOut = true});
  if (CPageContainer* entering = ContainerOf(current_)) {
    entering->view().BringToFront();
    entering->StartMoveAnimation();
  }
}

void AdvancedMode::StopTabPageMoves() {
  for (const FormPage* page : {previous_, current_}) {
    if (CPageContainer* container = ContainerOf(page)) container->FinishMoveAnimation();
  }
}

void AdvancedMode::ShowHelp(const engine::ControlPtr& control) {
  helpSubject_ = control;
  helpLine_->ApplyNodeUpdates();
}

void AdvancedMode::RefreshTimedQuestions() { RefreshCurrentPage(&GuiItemHeader::OnRefreshTick); }

void AdvancedMode::RefreshCurrentPage(bool (GuiItemHeader::*refresh)()) {
  if (!current_ || !inFront() || !LiveRefreshEnabled()) return;
  const NodePtr page = current_->node();
  bool changed = false;
  page->ForEachShown([&](GuiNode& node) { changed |= node.item() && (node.item()->*refresh)(); });
  if (changed) page->ApplyNodeUpdates();
}

}  // namespace zorv::gui
