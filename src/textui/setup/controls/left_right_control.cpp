#include "textui/setup/controls/left_right_control.h"

#include <algorithm>

#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "textui/drawing.h"
#include "textui/screen.h"
#include "textui/setup/text_application.h"
#include "textui/text_metrics.h"

namespace zorv::textui {

LeftRightControl::LeftRightControl(TextApplication& application, engine::ControlPtr record)
    : SetupControl(application, std::move(record)) {
  SetAttributes(scheme().popupForeground, scheme().popupBackground);
}

LeftRightControl::Tabs LeftRightControl::FindTabs() const {
  Tabs tabs{application().TopLevelPages()};
  const TextPage* page = &application().currentPage();
  tabs.onSubPage = page->record().parent != 0;
  // Forms may name each other as parents, so the walk is bounded.
  for (size_t steps = engine::Database().pages.size(); page && page->record().parent != 0 && steps > 0; --steps) {
    page = application().FindPage(page->record().parent);
  }
  const auto found = page ? std::ranges::find(tabs.pages, page->record().number) : tabs.pages.end();
  if (found != tabs.pages.end()) tabs.selected = found - tabs.pages.begin();
  return tabs;
}

Text LeftRightControl::LabelOf(engine::PageNumber page) const {
  const engine::PageRecord& form = application().FindPage(page)->record();
  return u' ' + Ellipsize(engine::HiiText(form.handle, form.title), room() - 2) + u' ';
}

void LeftRightControl::DrawContent() {
  const Tabs tabs = FindTabs();
  std::vector<Text> labels;
  for (const engine::PageNumber page : tabs.pages) labels.push_back(LabelOf(page));

  // The tabs are dealt into bars, one after the other, and the bar that holds the selected one is shown.
  size_t first = 0;
  size_t end = 0;
  for (int used = 0; end < labels.size(); used += TextWidth(labels[end++])) {
    if (used + TextWidth(labels[end]) <= room()) continue;
    if (end > tabs.selected.value_or(0)) break;
    first = end;
    used = 0;
  }

  const int row = area().row;
  int column = area().column + 1;
  for (size_t i = first; i < end; column += TextWidth(labels[i++])) {
    if (i == tabs.selected) {
      DrawString(column, row, labels[i], scheme().selectedTabBackground | scheme().selectedTabForeground);
    } else if (!tabs.onSubPage) {
      DrawString(column, row, labels[i], colors());
    }
  }
  if (tabs.onSubPage) return;
  if (first > 0) DrawRepeated(area().column, row, glyph::kLeft, 1, colors());
  if (end < labels.size()) DrawRepeated(ScreenColumns() - 1, row, glyph::kRight, 1, colors());
}

Status LeftRightControl::OnInput(Action& action) {
  const ControlAction meaning = action.KeyMeaning();
  if (meaning != ControlAction::kLeft && meaning != ControlAction::kRight) return Status::kUnsupported;
  if (application().currentPage().record().modal) return Status::kUnsupported;

  const Tabs tabs = FindTabs();
  if (tabs.onSubPage || tabs.pages.empty()) return Status::kSuccess;
  const size_t count = tabs.pages.size();
  const size_t step = meaning == ControlAction::kRight ? 1 : count - 1;
  return application().SelectPage(tabs.pages[tabs.selected ? (*tabs.selected + step) % count : 0]);
}

}  // namespace zorv::textui
