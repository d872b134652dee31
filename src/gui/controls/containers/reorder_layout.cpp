#include "gui/controls/containers/reorder_layout.h"

#include <algorithm>
#include <utility>

#include "gui/controls/containers/along_axis.h"
#include "gui/framework/widgets/control.h"

namespace zorv::gui {

void CReorderLayout::OnChildAdded(CView& child) {
  CControl* control = ControlOf(&child);
  if (!control) return;
  control->SetDragMode(DragMode::kMove);
  child.AddListener(kBroughtToFront | kXChanged | kYChanged, [this, control] {
    if (control->dragging()) Follow(control->view());
  });
}

void CReorderLayout::Arrange(CView& view) {
  // A pressed item has been raised, so the order of the children says nothing until it is dropped.
  const CControl* topmost = ControlOf(view.lastChild());
  if (!dragged_ && !(topmost && topmost->dragging())) PlaceItems(view);
}

void CReorderLayout::Follow(CView& item) {
  if (dragged_ != &item) {
    dragged_ = &item;
    home_ = {item.x(), item.y()};
    return;
  }
  const Point allowed = Confine(item, home_);
  MoveAlong(Axis::kHorizontal, item, allowed.x);
  MoveAlong(Axis::kVertical, item, allowed.y);

  // One move of the pointer can pass several neighbours. Items of unequal size could trade back and forth.
  const CView* each = item.parent()->firstChild();
  while (each && ExchangeOnce(item)) each = each->nextSibling();
}

bool CReorderLayout::ExchangeOnce(const CView& item) {
  const Axis axis = exchangeAxis();
  const int home = axis == Axis::kVertical ? home_.y : home_.x;
  const int position = PositionAlong(axis, item);
  const int length = LengthAlong(axis, item);
  if (std::abs(position - home) < std::max(length / 2, 1)) return false;

  const int sign = position > home ? 1 : -1;
  const auto distance = [&](const CView& other) { return sign * (PositionAlong(axis, other) - home); };
  CView* neighbour = nullptr;
  for (CView& other : item.parent()->children()) {
    if (&other == &item || !other.visible() || distance(other) <= 0 || (hasRows() && other.y() != home_.y)) continue;
    if (!neighbour || distance(other) < distance(*neighbour)) neighbour = &other;
  }
  if (!neighbour) return false;
  const int middle = PositionAlong(axis, *neighbour) + LengthAlong(axis, *neighbour) / 2;
  if (sign > 0 ? position + length < middle : position > middle) return false;

  (axis == Axis::kVertical ? home_.y : home_.x) = PositionAlong(axis, *neighbour);
  MoveAlong(axis, *neighbour, home);
  return true;
}

std::vector<CView*> CReorderLayout::OrderByPosition(std::vector<CView*> items, Axis axis) {
  const auto before = [axis](CView* a, CView* b) { return PositionAlong(axis, *a) < PositionAlong(axis, *b); };
  for (auto item = items.begin(); item != items.end(); ++item)
    std::rotate(std::upper_bound(items.begin(), item, *item, before), item, item + 1);
  return items;
}

void CReorderLayout::Drop(CView& view) {
  if (dragged_) dragged_->SetPosition(home_.x, home_.y);
  dragged_ = nullptr;
  std::vector<CView*> items;
  for (CView& child : view.children()) items.push_back(&child);
  items = OrderByPosition(std::move(items), exchangeAxis());
  view.SetChildOrder(hasRows() ? OrderByPosition(std::move(items), Axis::kVertical) : items);
}

}  // namespace zorv::gui
