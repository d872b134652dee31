#include "gui/framework/input/focus_group.h"

#include <algorithm>
#include <utility>

#include "base/singleton.h"
#include "gui/framework/application.h"
#include "gui/framework/screen/window_manager.h"

namespace zorv::gui {

CFocusGroup& GetFocusGroup() { return Singleton<CFocusGroup>(); }

std::optional<size_t> CFocusGroup::IndexOf(const CView* view) const {
  for (size_t i = 0; view && i < members_.size(); ++i) {
    if (members_[i].view == view) return i;
  }
  return std::nullopt;
}

bool CFocusGroup::IsEnabledMember(const CView* view) const {
  const std::optional<size_t> index = IndexOf(view);
  return index && members_[*index].enabled;
}

CView* CFocusGroup::Search(ptrdiff_t from, ptrdiff_t direction, bool enabledOnly) const {
  for (ptrdiff_t i = from; i >= 0 && i < std::ssize(members_); i += direction) {
    const Member& member = members_[static_cast<size_t>(i)];
    if (member.view && (member.enabled || !enabledOnly)) return member.view;
  }
  return nullptr;
}

CView* CFocusGroup::Navigate(FocusStep step) const {
  const std::optional<size_t> active = IndexOf(active_);
  const ptrdiff_t last = std::ssize(members_) - 1;
  switch (step) {
    case FocusStep::kPrevious:
      return active ? Search(static_cast<ptrdiff_t>(*active) - 1, -1, true) : nullptr;
    case FocusStep::kNext:
      return active ? Search(static_cast<ptrdiff_t>(*active) + 1, 1, true) : nullptr;
    case FocusStep::kFirst:
      return Search(0, 1, false);
    case FocusStep::kLast:
      return Search(last, -1, false);
    case FocusStep::kLastEnabled:
      return Search(last, -1, true);
    case FocusStep::kFirstEnabled:
      return Search(0, 1, true);
    case FocusStep::kActive:
      break;
  }
  return active_;
}

void CFocusGroup::DispatchKey(ControlAction action) {
  CView* focused = active_;
  if (!focused) {
    if (CView* page = GetWindowManager().currentPage()) page->OnKey(action);
    return;
  }
  CView* next = focused->keysToNextMember() ? Search(static_cast<ptrdiff_t>(*IndexOf(focused)) + 1, 1, false) : nullptr;
  if ((next ? next : focused)->OnKey(action)) return;
  CView* ancestor = focused->parent();
  while (ancestor && !ancestor->OnKey(action)) ancestor = ancestor->parent();
}

void CFocusGroup::AddOrUpdate(CView& view, bool enabled) {
  std::erase_if(members_, [](const Member& member) { return !member.view; });
  if (const std::optional<size_t> index = IndexOf(&view)) {
    members_[*index].enabled = enabled;
  } else {
    members_.push_back({&view, enabled});
  }
}

// A view that loses the focus may commit an entry, show an error box and hand the focus on, all before it returns. It
// is therefore no longer active when it is told, and whoever holds the focus afterwards is told as well.
void CFocusGroup::Deactivate() {
  for (int round = 0; round < 2; ++round) {
    if (CView* view = std::exchange(active_, nullptr)) view->OnFocusOut();
  }
  active_ = nullptr;
}

void CFocusGroup::Clear() {
  if (!GetApplication().stopping()) Deactivate();
  active_ = nullptr;
  members_.clear();
}

void CFocusGroup::Reorder(std::span<CView* const> views) {
  std::vector<size_t> places;
  std::vector<Member> ordered;
  for (const CView* view : views) {
    const std::optional<size_t> index = IndexOf(view);
    if (!index || std::find(places.begin(), places.end(), *index) != places.end()) continue;
    places.push_back(*index);
    ordered.push_back(members_[*index]);
  }
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i) members_[places[i]] = ordered[i];
}

void CFocusGroup::InsertRun(const CView& anchor, std::span<CView* const> views) {
  std::optional<size_t> index = IndexOf(&anchor);
  if (!index) return;
  for (CView* view : views) {
    if (view && !IndexOf(view)) members_.insert(members_.begin() + static_cast<ptrdiff_t>(++*index), {view});
  }
}

void CFocusGroup::RemoveRun(const CView& anchor, std::span<CView* const> views) {
  if (!IndexOf(&anchor)) return;
  for (const CView* view : views) {
    if (view) DropActive(*view);
    std::erase_if(members_, [view](const Member& member) { return member.view == view; });
  }
}

void CFocusGroup::SetActive(CView* view) {
  if (!IsEnabledMember(view)) return;
  Deactivate();
  if (!IsEnabledMember(view)) return;
  active_ = view;
  view->OnFocusIn();
}

void CFocusGroup::DropActive(const CView& view) {
  if (active_ == &view) Deactivate();
}

void CFocusGroup::ActivateFirstEnabled() { SetActive(Navigate(FocusStep::kFirstEnabled)); }

CView* CFocusGroup::EnsureActive() {
  if (!IsEnabledMember(active_)) ActivateFirstEnabled();
  return active_;
}

}  // namespace zorv::gui
