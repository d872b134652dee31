#include "gui/controls/containers/horizontal_list_container.h"

#include "gui/controls/containers/box_layout.h"

namespace zorv::gui {

CHorizontalListContainer::CHorizontalListContainer(CView& parent)
    : CListContainer(parent, Axis::kHorizontal),
      layout_(content().SetLayout(std::make_unique<CBoxLayout>(Axis::kHorizontal))) {
  content().SetAutoSize(true);
  content().SetAutoWidth(true);
}

void CHorizontalListContainer::ApplyProperties(const Style& style) {
  CListContainer::ApplyProperties(style);
  style.Read(style::ActivateOnMove, activateOnMove_);
  style.Read(style::NoWrap, noWrap_);
  layout_.SetSpacing(ScaleX(startOffset()), ScaleX(spacing()));
  content().Layout();
}

void CHorizontalListContainer::OnCommand(ControlCommand command) {
  if (command == ControlCommand::kLeft || command == ControlCommand::kRight) {
    OnKey(ActionOf(command));
  } else if (command == ControlCommand::kFocusEntered) {
    RecordAndMarkFocus();
  } else {
    view().SendCommandUp(command);
  }
}

bool CHorizontalListContainer::OnKey(ControlAction action) {
  if (const std::optional<Direction> direction = DirectionOf(action)) return Step(*direction);
  if (action == ControlAction::kHome) return FocusFirstMember(Axis::kHorizontal);
  return action == ControlAction::kEnd && FocusLastMember(Axis::kHorizontal);
}

bool CHorizontalListContainer::Step(Direction direction) {
  const bool forward = direction == Direction::kForward;
  CView* next = FindBeyondFocus(view(), direction);
  const bool wraps = !next;
  if (wraps && noWrap_) {
    if (!forward) view().SendCommandUp(ControlCommand::kLeft);
    return false;
  }
  if (wraps && view().focusMemory()) next = FindAfterWrap(content(), direction);
  if (!next) return false;

  Reveal(*next, Axis::kHorizontal, forward != wraps ? SlideEdge::kTrailing : SlideEdge::kLeading, ScaleX(spacing()));
  GiveFocus(next);
  if (activateOnMove_) next->OnKey(ControlAction::kSelect);
  return true;
}

}  // namespace zorv::gui
