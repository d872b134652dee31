/*
 * Translates keys and commands into directions and finds the next view to focus among a
 * container's children. The container's focusMemory() is the starting point, so a search needs no
 * position from its caller. CycleFocus combines the pieces: it looks beyond the remembered child
 * and, if nothing is there, starts again from the opposite end.
 */
#include "gui/controls/containers/focus_search.h"

#include "gui/framework/input/focus_group.h"

namespace zorv::gui {

std::optional<Direction> DirectionOf(ControlAction action) {
  if (action == ControlAction::kLeft || action == ControlAction::kUp) return Direction::kBackward;
  if (action == ControlAction::kRight || action == ControlAction::kDown) return Direction::kForward;
  return std::nullopt;
}

ControlAction ActionOf(ControlCommand command) {
  switch (command) {
    case ControlCommand::kLeft:
      return ControlAction::kLeft;
    case ControlCommand::kRight:
      return ControlAction::kRight;
    case ControlCommand::kUp:
      return ControlAction::kUp;
    case ControlCommand::kDown:
      return ControlAction::kDown;
    case ControlCommand::kPageUp:
      return ControlAction::kPageUp;
    case ControlCommand::kPageDown:
      return ControlAction::kPageDown;
    case ControlCommand::kTab:
      // DirectionOf has no direction for kNext, so callers must handle Tab themselves.
      return ControlAction::kNext;
    case ControlCommand::kHome:
      return ControlAction::kHome;
    case ControlCommand::kEnd:
      return ControlAction::kEnd;
    default:
      return ControlAction::kNone;
  }
}

CView* FindBeyondFocus(const CView& container, Direction direction) {
  const CView* current = container.focusMemory();
  // Without a remembered child there is nothing to start from, and CycleFocus goes straight on to
  // the wrapped search.
  if (!current) return nullptr;
  return direction == Direction::kForward ? CView::FindFirstFocusable(current->nextSibling())
                                          : CView::FindLastFocusable(current->previousSibling());
}

CView* FindAfterWrap(const CView& container, Direction direction) {
  return direction == Direction::kForward ? CView::FindFirstFocusable(container.firstChild())
                                          : CView::FindLastFocusable(container.lastChild());
}

void CycleFocus(const CView& container, Direction direction) {
  if (!GiveFocus(FindBeyondFocus(container, direction))) GiveFocus(FindAfterWrap(container, direction));
}

bool GiveFocus(CView* view) {
  // Null is passed on as well, so a caller that wants to leave the focus group alone must check
  // first, as CDragListContainer::Step does.
  GetFocusGroup().SetActive(view);
  return view != nullptr;
}

void RestoreOrderAround(CView& view) {
  // Only a parent with a layout restores its order here, but the command goes up in either case.
  if (view.parent() && view.parent()->layout()) view.parent()->RestoreChildOrder();
  view.SendCommandUp(ControlCommand::kRestoreOrder);
}

}  // namespace zorv::gui
