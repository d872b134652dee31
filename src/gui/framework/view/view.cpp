// The view tree, its focus searches and the routing of input and commands.
#include "gui/framework/view/view.h"

#include <algorithm>

#include "base/assert.h"
#include "gui/framework/images/offscreen_surface.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/time/deferred_call.h"
#include "gui/framework/view/layout.h"
#include "gui/framework/widgets/widget.h"

namespace zorv::gui {
namespace {

bool Bubbles(PointerAction action) {
  return action != PointerAction::kClick && action != PointerAction::kMiddle && action != PointerAction::kDrag;
}

void Notify(CWidget& widget, PointerAction action, const PointerEvent& event) {
  switch (action) {
    case PointerAction::kLeftDown:
      return widget.OnLeftDown(event);
    case PointerAction::kLeftUp:
      return widget.OnLeftUp(event);
    case PointerAction::kLeftUpElsewhere:
      return widget.OnLeftUpElsewhere(event);
    case PointerAction::kEnter:
      return widget.OnPointerEnter(event);
    case PointerAction::kLeave:
      return widget.OnPointerLeave(event);
    case PointerAction::kClick:
      return widget.OnClick(event);
    case PointerAction::kMiddle:
      return widget.OnMiddle(event);
    case PointerAction::kDrag:
      return widget.OnDrag(event);
  }
}

}  // namespace

ViewRef::ViewRef(CView* view) : cell_(view ? view->self_ : nullptr) {}

CView::CView() : self_(std::make_shared<CView*>(this)) {}

CView::~CView() { *self_ = nullptr; }

CView* CView::nextSibling() const {
  return parent_ && index_ + 1 < parent_->children_.size() ? parent_->children_[index_ + 1].get() : nullptr;
}

CView* CView::previousSibling() const { return parent_ && index_ > 0 ? parent_->children_[index_ - 1].get() : nullptr; }

bool CView::IsInside(const CView& ancestor) const {
  const CView* view = parent_;
  while (view && view != &ancestor) view = view->parent_;
  return view != nullptr;
}

CView* CView::enclosingWidgetView() const {
  CView* view = parent_;
  while (view && !view->delegate_) view = view->parent_;
  return view;
}

CView* CView::FindById(uintptr_t id) {
  if (id_ == id) return this;
  for (CView& child : children()) {
    if (CView* found = child.FindById(id)) return found;
  }
  return nullptr;
}

CView& CView::AddChild() {
  CView& child = *children_.emplace_back(std::make_unique<CView>());
  child.parent_ = this;
  child.index_ = children_.size() - 1;
  child.rank_ = nextRank_++;
  child.anchor_ = childAnchor_;
  child.foreground_ = foreground_;
  child.UpdateAbsolutePosition();
  if (removed()) child.Retire();
  return child;
}

void CView::RemoveChild(CView& child) {
  ASSERT(child.parent_ == this);
  child.InvalidateRect();
  GetWindowManager().KeepUntilIdle(std::move(children_[child.index_]));
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(child.index_));
  Renumber();
  child.parent_ = nullptr;
  child.ReleaseSurfaces();
  child.Retire();
  if (layout_) AutoSizeAndLayout(true);
}

void CView::Remove() {
  if (parent_) parent_->RemoveChild(*this);
}

void CView::Retire() {
  if (removed()) return;
  *self_ = nullptr;
  for (CView& child : children()) child.Retire();
  if (delegate_) delegate_->OnRemoved();
}

void CView::Renumber() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->index_ = i;
}

void CView::MoveChild(CView& child, size_t index) {
  if (child.index_ == index) return;
  std::unique_ptr<CView> moved = std::move(children_[child.index_]);
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(child.index_));
  children_.insert(children_.begin() + static_cast<ptrdiff_t>(index), std::move(moved));
  Renumber();
  child.InvalidateRect();
}

void CView::BringToFront() {
  if (parent_) parent_->MoveChild(*this, parent_->children_.size() - 1);
  Broadcast(kBroughtToFront);
}

void CView::SendToBack() {
  if (parent_) parent_->MoveChild(*this, 0);
}

void CView::RestoreChildOrder() {
  std::sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) { return a->rank_ < b->rank_; });
  // Only a child that has sunk under another changes the picture.
  size_t lowestAbove = children_.size();
  for (size_t i = children_.size(); i-- > 0;) {
    if (children_[i]->index_ > lowestAbove) children_[i]->InvalidateRect();
    lowestAbove = std::min(lowestAbove, children_[i]->index_);
  }
  Renumber();
  Layout();
}

void CView::SetChildOrder(std::span<CView* const> order) {
  for (CView* child : order) child->rank_ = nextRank_++;
  RestoreChildOrder();
}

void CView::AddListener(uint32_t mask, std::function<void()> listener) {
  listeners_.push_back({mask, std::make_unique<CDeferredCall>(*this, std::move(listener))});
}

void CView::Broadcast(uint32_t event) {
  for (const Listener& listener : listeners_) {
    if (listener.mask & event) listener.call->MarkPending();
  }
}

CView* CView::FindFocusable(CView* start, bool forwards) {
  for (CView* view = start; view; view = forwards ? view->nextSibling() : view->previousSibling()) {
    if (!view->visible_) continue;
    if (view->delegate_ && view->focusable_ && view->enabled_) return view;
    if (CView* found = FindFocusable(view->focusMemory_, forwards)) return found;
    if (CView* found = FindFocusable(forwards ? view->firstChild() : view->lastChild(), forwards)) return found;
  }
  return nullptr;
}

CView* CView::FindFirstFocusable(CView* start) { return FindFocusable(start, true); }

CView* CView::FindLastFocusable(CView* start) { return FindFocusable(start, false); }

void CView::UpdateFocusMark() {
  if (!tracksFocusMark_) return;
  const auto mark = [](CView* view, bool on) {
    if (!view) return;
    view->marked_ = on;
    if (view->delegate_) view->delegate_->UpdateMark();
  };
  mark(markedDescendant_, false);
  CView* end = this;
  while (end->focusMemory()) end = end->focusMemory();
  markedDescendant_ = end;
  mark(end, true);
}

void CView::SendCommand(ControlCommand command) {
  if (delegate_ && !removed()) delegate_->OnCommand(command);
}

void CView::SendCommandUp(ControlCommand command) {
  if (CView* view = enclosingWidgetView()) view->SendCommand(command);
}

void CView::SendCommandToSubtree(ControlCommand command) {
  SendCommand(command);
  for (CView& child : children()) child.SendCommandToSubtree(command);
}

CView* CView::HitTest(Point point, bool targetsOnly) {
  if (!visible_) return nullptr;
  const bool inside = bounds().Contains(point.x, point.y);
  if (inside || !clips_) {
    for (CView* child = lastChild(); child; child = child->previousSibling()) {
      CView* hit = child->HitTest(point, targetsOnly);
      if (hit && (!targetsOnly || hit->pointerTarget_)) return hit;
    }
  }
  return inside ? this : nullptr;
}

void CView::Deliver(PointerAction action, Point screen, CView* target) {
  if (removed()) return;
  if (delegate_) {
    Notify(*delegate_, action, {screen.x - absX(), screen.y - absY(), target});
  } else if (parent_ && Bubbles(action)) {
    parent_->Deliver(action, screen, target);
  }
}

bool CView::OnKey(ControlAction action) { return delegate_ && !removed() && delegate_->OnKey(action); }

void CView::OnFocusIn() {
  if (delegate_ && !removed()) delegate_->OnFocusIn();
}

void CView::OnFocusOut() {
  if (delegate_ && !removed()) delegate_->OnFocusOut();
}

void CView::OnTick() {
  if (delegate_ && !removed()) delegate_->OnTick();
}

}  // namespace zorv::gui
