/*
 * Keeps a list whose order is the order of the content's children. CDragListLayout places the
 * items and records their extent, and the kLayoutRan listener then has FitViews size the views
 * from it. A drag ends in OnLeftUp and a key move in MoveFocusedItem; both finish in ReportOrder,
 * which brings the focus group in line and reports the ids. Each id is stored in the item's view
 * id, so it travels with the item.
 */
#include "gui/controls/containers/drag_list_container.h"

#include <algorithm>

#include "gui/controls/containers/along_axis.h"
#include "gui/controls/containers/reorder_layout.h"
#include "gui/controls/containers/scroll_view.h"
#include "gui/framework/input/focus_group.h"

namespace zorv::gui {
namespace {

// Set in the view id of an item that has been given its 16-bit id.
constexpr uintptr_t kHasId = 1 << 16;

}  // namespace

class CDragListLayout : public CReorderLayout {
 public:
  void Configure(Axis axis, int startOffset, int spacing) {
    axis_ = axis;
    startOffset_ = startOffset;
    spacing_ = spacing;
  }

  int extent() const { return extent_; }

 private:
  void PlaceItems(CView& view) override {
    int position = startOffset_;
    extent_ = 0;
    for (CView& item : view.children()) {
      if (!item.visible()) continue;
      MoveAlong(axis_, item, position);
      position += LengthAlong(axis_, item);
      // Taken before the spacing is added, so no gap follows the last item. A start of 10, spacing
      // 5 and lengths 30 and 20 give 10 + 30 + 5 + 20 + 10 = 75; with no visible item it stays 0.
      extent_ = position + startOffset_;
      position += spacing_;
    }
  }

  Point Confine(const CView& item, Point home) const override {
    // Keeps a dragged item between the first and last places. With an extent of 75, a start of 10
    // and a length of 20, it may move from 10 to 45. The start wins if the range is empty, and the
    // other coordinate stays at home.
    const int last = extent_ - startOffset_ - LengthAlong(axis_, item);
    const int position = std::max(std::min(PositionAlong(axis_, item), last), startOffset_);
    return axis_ == Axis::kVertical ? Point{home.x, position} : Point{position, home.y};
  }

  Axis exchangeAxis() const override { return axis_; }

  Axis axis_ = Axis::kVertical;
  int startOffset_ = 0;
  int spacing_ = 0;
  int extent_ = 0;
};

CDragListContainer::CDragListContainer(CView& parent)
    : CListContainer(parent, Axis::kHorizontal), layout_(content().SetLayout(std::make_unique<CDragListLayout>())) {
  // The extent is known only once the layout has run, so the views are fitted from its
  // notification.
  content().AddListener(kLayoutRan, [this] { FitViews(); });
}

void CDragListContainer::ApplyProperties(const Style& style) {
  CListContainer::ApplyProperties(style);
  style.Read(style::Orientation, axis_);
  scrollView().SetHasThumb(axis_ == Axis::kVertical);
  style.Read(style::CrossExtra, crossExtra_);
  layout_.Configure(axis_, ScaleAlong(axis_, startOffset()), ScaleAlong(axis_, spacing()));
  content().Layout();
  FitViews();
}

void CDragListContainer::FitViews() {
  for (CView* part : {&contentView(), &viewport(), &content()}) {
    // Only the content takes the items' extent; the parts around it take the control's own length,
    // and the difference is what can be scrolled.
    ResizeAlong(axis_, *part, part == &content() ? layout_.extent() : LengthAlong(axis_, view()));
    ResizeAlong(Across(axis_), *part, LengthAlong(Across(axis_), view()) + crossExtra_);
  }
}

void CDragListContainer::Relayout() {
  // Stopped first, so that a scroll under way does not move the content after it is put back to 0.
  StopScrolling();
  content().Layout();
  content().SetPosition(0, 0);
}

void CDragListContainer::SetValueData(ValueData value) {
  CControl::SetValueData(std::move(value));
  if (const auto* ids = std::get_if<IdList>(&valueData())) DealIds(*ids, false);
}

void CDragListContainer::AssignIds(std::span<const uint16_t> ids) { DealIds(ids, true); }

void CDragListContainer::DealIds(std::span<const uint16_t> ids, bool replace) {
  CView* item = content().firstChild();
  // Stops at the shorter of the two: surplus ids are ignored and surplus items stay as they are.
  for (size_t i = 0; item && i < ids.size(); ++i, item = item->nextSibling()) {
    // The flag bit tells an item with id 0 from one without an id. Id 5 is stored as 0x10005.
    if (replace || !(item->id() & kHasId)) item->SetId(kHasId | ids[i]);
  }
}

void CDragListContainer::OnLeftUp(const PointerEvent&) {
  if (!content().firstChild()) return;
  // The drop comes before the report, which reads the order of the children.
  layout_.Drop(content());
  ReportOrder();
}

bool CDragListContainer::MoveFocusedItem(Direction direction) {
  CView* item = GetFocusGroup().active();
  if (!item || item->parent() != &content() || ControlOf(item)->dragging()) return false;
  const bool forward = direction == Direction::kForward;
  const CView* neighbour = forward ? item->nextSibling() : item->previousSibling();
  // At either end there is nothing to swap with, but the key still counts as handled and nothing
  // is reported.
  if (!neighbour) return true;
  std::vector<CView*> items;
  for (CView& each : content().children()) items.push_back(&each);
  std::iter_swap(std::ranges::find(items, item), std::ranges::find(items, neighbour));
  content().SetChildOrder(items);
  // RevealItem needs the item's new position, so the layout has to run before it.
  content().Layout();
  RevealItem(*item);
  ReportOrder();
  return true;
}

void CDragListContainer::RevealItem(const CView& item) {
  StopScrolling();
  const SlideEdge edge = SticksOut(item, axis_, SlideEdge::kLeading) ? SlideEdge::kLeading : SlideEdge::kTrailing;
  Reveal(item, axis_, edge, ScaleAlong(axis_, spacing()));
}

void CDragListContainer::ReportOrder() {
  std::vector<CView*> items;
  IdList ids;
  for (CView& item : content().children()) {
    items.push_back(&item);
    // Items without an id are left out, so the report can be shorter than the list. The cast drops
    // the flag bit.
    if (item.id() & kHasId) ids.push_back(static_cast<uint16_t>(item.id()));
  }
  GetFocusGroup().Reorder(items);
  // The span points into the local list, so the reported value must not be kept beyond this call.
  Report(ControlEventCode::kActivated, std::span<const uint16_t>{ids});
}

bool CDragListContainer::OnKey(ControlAction action) {
  if (const std::optional<Direction> direction = DirectionOf(action)) {
    Step(*direction);
    return true;
  }
  if (action == ControlAction::kPlus) return MoveFocusedItem(Direction::kBackward);
  if (action == ControlAction::kMinus) return MoveFocusedItem(Direction::kForward);
  if (action == ControlAction::kHome) return FocusFirstMember(axis_);
  return action == ControlAction::kEnd && FocusLastMember(axis_);
}

void CDragListContainer::Step(Direction direction) {
  const bool forward = direction == Direction::kForward;
  CView* next = FindBeyondFocus(view(), direction);
  // The focus does not wrap. A step past either end goes up as Down or Up, in a row as well as in
  // a column.
  if (!next) return view().SendCommandUp(forward ? ControlCommand::kDown : ControlCommand::kUp);
  GiveFocus(next);
}

void CDragListContainer::OnCommand(ControlCommand command) {
  const ControlAction action = ActionOf(command);
  const bool sideways = action == ControlAction::kLeft || action == ControlAction::kRight;
  // Page, Home and End commands count as upright too, so a column handles them itself while a row
  // passes them up.
  const bool upright = !sideways && action != ControlAction::kNone && action != ControlAction::kNext;
  if (axis_ == Axis::kVertical ? upright : sideways) {
    OnKey(action);
  } else if (command == ControlCommand::kFocusEntered) {
    if (const CView* item = GlobalFocusView()) RevealItem(*item);
    RecordAndMarkFocus();
  } else if (command != ControlCommand::kFocusLeft) {
    view().SendCommandUp(command);
  }
}

}  // namespace zorv::gui
