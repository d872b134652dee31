// How containers look for the next view to focus: in the order of the view tree, never by geometry.
#pragma once

#include <optional>

#include "gui/framework/view/view.h"

namespace zorv::gui {

enum class Direction : uint8_t { kBackward, kForward };

// Left and Up go backward, Right and Down forward.
std::optional<Direction> DirectionOf(ControlAction action);
// The key behind a navigation command; kNone for any other command.
ControlAction ActionOf(ControlCommand command);

// Among the siblings beyond the child through which the focus last entered the container.
CView* FindBeyondFocus(const CView& container, Direction direction);
// Where a search goes on when it has run off the end.
CView* FindAfterWrap(const CView& container, Direction direction);
// Moves the focus, wrapping once.
void CycleFocus(const CView& container, Direction direction);

// Answers whether there was a view to give it to.
bool GiveFocus(CView* view);

// The answer to kRestoreOrder of a control that may have been raised above its siblings.
void RestoreOrderAround(CView& view);

}  // namespace zorv::gui
