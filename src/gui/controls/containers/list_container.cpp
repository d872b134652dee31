#include "gui/controls/containers/list_container.h"

#include "gui/controls/containers/along_axis.h"
#include "gui/controls/containers/focus_search.h"
#include "gui/controls/containers/scroll_view.h"
#include "gui/framework/input/focus_group.h"

namespace zorv::gui {

CListContainer::CListContainer(CView& parent, Axis scrollAxis)
    : CControl(parent), scrollView_(Create<CScrollView>(contentView(), scrollAxis)) {}

CView& CListContainer::content() const { return scrollView_.content(); }

CView& CListContainer::viewport() const { return scrollView_.view(); }

void CListContainer::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  style.Read(style::StartOffset, startOffset_);
  style.Read(style::Spacing, spacing_);
}

void CListContainer::LayoutWidth() {
  CControl::LayoutWidth();
  if (!content().autoWidth()) content().SetWidth(contentView().width());
  viewport().SetWidth(contentView().width());
}

void CListContainer::LayoutHeight() {
  CControl::LayoutHeight();
  if (!content().autoHeight()) content().SetHeight(contentView().height());
  viewport().SetHeight(contentView().height());
}

void CListContainer::StopScrolling() {
  scrollView_.StopFling();
  FinishSlide();
}

bool CListContainer::SticksOut(const CView& child, Axis axis, SlideEdge edge) const {
  return edge == SlideEdge::kLeading ? LeadingEdge(axis, child) < LeadingEdge(axis, viewport())
                                     : TrailingEdge(axis, child) > TrailingEdge(axis, viewport());
}

void CListContainer::SlideTo(const CView& child, Axis axis, SlideEdge edge, int margin) {
  StopScrolling();
  StartSlide({content(), child, viewport(), margin, axis, edge});
}

void CListContainer::Reveal(const CView& child, Axis axis, SlideEdge edge, int margin) {
  StopScrolling();
  if (child.IsInside(content()) && SticksOut(child, axis, edge)) SlideTo(child, axis, edge, margin);
}

bool CListContainer::FocusFirstMember(Axis axis) {
  if (!GiveFocus(GetFocusGroup().Navigate(FocusStep::kFirstEnabled))) return false;
  if (const CView* first = content().firstChild()) Reveal(*first, axis, SlideEdge::kLeading, ScaleX(spacing_));
  return true;
}

bool CListContainer::FocusLastMember(Axis axis) {
  CView* last = GetFocusGroup().Navigate(FocusStep::kLastEnabled);
  if (!GiveFocus(last)) return false;
  Reveal(*last, axis, SlideEdge::kTrailing, ScaleX(spacing_));
  return true;
}

void CListContainer::RecordAndMarkFocus() {
  RecordFocusPath();
  view().UpdateFocusMark();
}

}  // namespace zorv::gui
