#include "gui/controls/containers/vertical_list_container.h"

#include <algorithm>

#include "gui/controls/containers/box_layout.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/time/deferred_call.h"

namespace zorv::gui {
namespace {

SlideEdge EdgeAhead(Direction direction) {
  return direction == Direction::kForward ? SlideEdge::kTrailing : SlideEdge::kLeading;
}

// The visible child that a horizontal line cuts in two.
const CView* ChildCutAt(const CView& content, int screenY) {
  for (const CView& child : content.children()) {
    if (child.visible() && child.absY() < screenY && child.bounds().bottom > screenY) return &child;
  }
  return nullptr;
}

}  // namespace

CVerticalListContainer::CVerticalListContainer(CView& parent)
    : CListContainer(parent, Axis::kVertical),
      layout_(content().SetLayout(std::make_unique<CBoxLayout>(Axis::kVertical))) {
  content().SetAutoHeight(true);
}

void CVerticalListContainer::ApplyProperties(const Style& style) {
  CListContainer::ApplyProperties(style);
  // Rows keep their distance on a screen that is only less high.
  layout_.SetSpacing(ScaleX(startOffset()), ScaleX(spacing()));
  content().Layout();
}

void CVerticalListContainer::OnCommand(ControlCommand command) {
  switch (command) {
    case ControlCommand::kRestoreOrder:
      return RestoreOrderAround(view());
    case ControlCommand::kUp:
    case ControlCommand::kDown:
    case ControlCommand::kPageUp:
    case ControlCommand::kPageDown:
    case ControlCommand::kHome:
    case ControlCommand::kEnd:
      OnKey(ActionOf(command));
      return;
    case ControlCommand::kRevealFocus:
      return RevealFocus();
    case ControlCommand::kFocusEntered:
      return RecordAndMarkFocus();
    case ControlCommand::kFocusLeft:
      return;
    default:
      return view().SendCommandUp(command);
  }
}

bool CVerticalListContainer::OnKey(ControlAction action) {
  switch (action) {
    case ControlAction::kUp:
      // The enclosing controls also see an Up that moved the focus.
      return !Step(Direction::kBackward);
    case ControlAction::kDown:
      Step(Direction::kForward);
      return true;
    case ControlAction::kPageUp:
      PageUp();
      return true;
    case ControlAction::kPageDown:
      PageDown();
      return true;
    case ControlAction::kHome:
    case ControlAction::kEnd:
      GiveFocus(ScrollToEnd(action == ControlAction::kHome ? Direction::kBackward : Direction::kForward));
      return true;
    default:
      return false;
  }
}

// A control is revealed with its whole row, prompt and highlight included, if the viewport can hold that.
const CView& CVerticalListContainer::RowAround(const CView& control) const {
  const CView* row = &control;
  while (row && row->parent() != &content()) row = row->parent();
  return row && row->height() <= viewport().height() ? *row : control;
}

bool CVerticalListContainer::Step(Direction direction) {
  if (!view().focusMemory()) return false;
  CView* next = FindBeyondFocus(view(), direction);
  if (!next) {
    // Titles and grayed rows past the last control have to come into sight as well.
    GiveFocus(ScrollToEnd(direction));
    return false;
  }
  Reveal(RowAround(*next), Axis::kVertical, EdgeAhead(direction), ScaleY(spacing()));
  return GiveFocus(next);
}

// Returns the focusable view nearest to that end.
CView* CVerticalListContainer::ScrollToEnd(Direction direction) {
  const bool forward = direction == Direction::kForward;
  CView* row = forward ? content().lastChild() : content().firstChild();
  while (row && !row->visible()) row = forward ? row->previousSibling() : row->nextSibling();
  if (row && content().height() > viewport().height())
    SlideTo(*row, Axis::kVertical, EdgeAhead(direction), ScaleX(spacing()));
  return forward ? CView::FindLastFocusable(row) : CView::FindFirstFocusable(row);
}

void CVerticalListContainer::RememberLastItem() {
  RunDeferredCalls();
  if (CView* last = ScrollToEnd(Direction::kForward)) {
    last->OnFocusIn();
    last->OnFocusOut();
  }
}

void CVerticalListContainer::PageUp() {
  if (content().height() < view().height()) return;
  StopScrolling();
  const CView* cut = ChildCutAt(content(), view().absY());
  const int page = view().height() - (cut ? cut->bounds().bottom - view().absY() : 0);
  const int distance = std::min(page > 0 ? page : view().height(), -content().y());
  if (distance > 0) TurnPage(distance);
}

void CVerticalListContainer::PageDown() {
  if (content().height() < view().height()) return;
  StopScrolling();
  const CView* cut = ChildCutAt(content(), view().bounds().bottom);
  const int page = cut && cut->absY() > view().absY() ? cut->absY() - view().absY() : view().height();
  const int remaining = content().height() + content().y();
  const int distance = remaining > 2 * page ? page : remaining - view().height();
  if (distance > 0) TurnPage(-distance);
}

void CVerticalListContainer::TurnPage(int distance) {
  content().SetY(content().y() + distance);
  for (CView& row : content().children()) {
    CView* control = CView::FindFirstFocusable(&row);
    if (!control || control->absY() >= view().bounds().bottom) return;
    if (control->absY() > view().absY()) {
      GiveFocus(control);
      return;
    }
  }
}

void CVerticalListContainer::RevealFocus() {
  const CView* target = GlobalFocusView();
  if (!target || !target->IsInside(content())) return;
  // The rows of a page that was just built have yet to take their heights.
  RunDeferredCalls();
  StopScrolling();
  const CView& row = RowAround(*target);
  for (const SlideEdge edge : {SlideEdge::kTrailing, SlideEdge::kLeading}) {
    if (SticksOut(row, Axis::kVertical, edge))
      return PrepareSlide({content(), row, viewport(), ScaleY(spacing()), Axis::kVertical, edge});
  }
}

}  // namespace zorv::gui
