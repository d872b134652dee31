// A view's geometry along either axis, for the containers that work the same way in both.
#pragma once

#include "gui/framework/screen/display_scale.h"
#include "gui/framework/view/view.h"

namespace zorv::gui {

constexpr Axis Across(Axis axis) { return axis == Axis::kVertical ? Axis::kHorizontal : Axis::kVertical; }

// Vertical lengths scale with ScaleY and horizontal ones with ScaleX, so a design length must be
// scaled for the axis it is used on.
inline int ScaleAlong(Axis axis, int length) { return axis == Axis::kVertical ? ScaleY(length) : ScaleX(length); }

inline int PositionAlong(Axis axis, const CView& view) { return axis == Axis::kVertical ? view.y() : view.x(); }

inline int LengthAlong(Axis axis, const CView& view) { return axis == Axis::kVertical ? view.height() : view.width(); }

// In screen pixels.
inline int LeadingEdge(Axis axis, const CView& view) { return axis == Axis::kVertical ? view.absY() : view.absX(); }

// The first pixel past the view: a leading edge of 100 and a length of 50 give 150.
inline int TrailingEdge(Axis axis, const CView& view) { return LeadingEdge(axis, view) + LengthAlong(axis, view); }

inline void MoveAlong(Axis axis, CView& view, int position) {
  // A view already in place is not set again, so layout passes that change nothing reach no
  // setter.
  if (PositionAlong(axis, view) == position) return;
  axis == Axis::kVertical ? view.SetY(position) : view.SetX(position);
}

inline void ResizeAlong(Axis axis, CView& view, int length) {
  // As in MoveAlong, an unchanged length reaches no setter.
  if (LengthAlong(axis, view) == length) return;
  axis == Axis::kVertical ? view.SetHeight(length) : view.SetWidth(length);
}

}  // namespace zorv::gui
