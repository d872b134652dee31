#include "gui/controls/containers/tree_node_container.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "gui/controls/containers/along_axis.h"
#include "gui/controls/containers/tree_layout.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/framework/time/deferred_call.h"
#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"

namespace zorv::gui {
namespace {

constexpr int kTitleHeight = 23;
constexpr int kTitleTextSize = 20;
constexpr int kIconMargin = 5;
constexpr Color kFocusedBar = 0x55FFFFFF;
constexpr Color kHoveredBar = 0x33FFFFFF;

// Relative to the title row's top-right corner.
constexpr Rect kHotZone{-14, 7, -4, 22};
constexpr Rect kActivateZone{1 - kTitleHeight, 1, 1, kTitleHeight + 1};

template <class Widget>
Widget* FindEnclosing(const CView& view) {
  const CView* ancestor = view.parent();
  while (ancestor && !DelegateAs<Widget>(ancestor)) ancestor = ancestor->parent();
  return DelegateAs<Widget>(ancestor);
}

void ShowRow(CView& row, bool on) {
  row.SetPointerTarget(on);
  row.SetFloating(!on);
  row.SetVisible(on);
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView& parent)
    : CControl(parent),
      inner_(contentView().AddChild()),
      layout_(inner_.SetLayout(std::make_unique<CTreeLayout>())),
      title_(Create<CLabelWidget>(inner_)) {
  title_.SetTextSize(ScaleY(kTitleTextSize));
  title_.view().SetForegroundColor(gfx::kWhite);
  title_.view().SetAutoWidth(true);
  title_.view().SetHeight(kTitleHeight);
  inner_.AddListener(kLayoutRan, [this] {
    if (view().autoHeight()) LayoutHeight();
  });
}

void CTreeNodeContainer::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  if (const auto alignment = style.Get(style::TextAlign)) title_.SetHorizontalAlignment(*alignment);
  if (const auto alignment = style.Get(style::TextVerticalAlign)) title_.SetVerticalAlignment(*alignment);
  if (const auto on = style.Get(style::AutoSize)) title_.view().SetAutoSize(*on);
  if (theme().textSize != 0) title_.SetTextSize(theme().textSize);
  title_.SetFont(theme().font);
  style.Read(style::Expandable, expandable_);
  style.Read(style::ExpandedIcon, icons_.expanded);
  style.Read(style::CollapsedIcon, icons_.collapsed);
  style.Read(style::HoverIcon, icons_.hover);
  style.Read(style::HotHoverIcon, icons_.hot);
  layout_.gaps().Read(style);
  inner_.Layout();
  LayoutHeight();
  view().Redraw();
}

void CTreeNodeContainer::LayoutWidth() {
  if (!view().parent()) return;
  contentView().SetWidth(view().parent()->width() - CTreeLayout::kIndent);
  inner_.SetWidth(contentView().width());
}

void CTreeNodeContainer::LayoutHeight() {
  const int height = view().autoHeight() ? layout_.extent() : view().height();
  ResizeAlong(Axis::kVertical, contentView(), height);
  ResizeAlong(Axis::kVertical, inner_, height);
  view().AutoSize();
}

void CTreeNodeContainer::SetValueData(ValueData value) {
  CControl::SetValueData(std::move(value));
  if (const std::optional<Text> text = FormatValueText(valueData(), valueType())) title_.SetText(*text);
}

void CTreeNodeContainer::SetState(ControlState state) {
  CControl::SetState(state);
  // A row that becomes operable under an open branch takes its place there at once.
  const CTreeNodeContainer* parent = FindEnclosingNode();
  ShowRow(view(), operable() && (!parent || parent->expanded_));
  Collapse();
}

void CTreeNodeContainer::SetExpanded(bool on) {
  for (CView* row = title_.view().nextSibling(); row; row = row->nextSibling()) {
    const auto* node = DelegateAs<CTreeNodeContainer>(row);
    if (!node || node->operable()) ShowRow(*row, on);
  }
  if (std::exchange(expanded_, on) != on) view().Redraw();
}

void CTreeNodeContainer::Activate() {
  if (CanReport()) Report(ControlEventCode::kActivated, uint64_t{0});
}

void CTreeNodeContainer::Draw(gfx::Canvas& canvas) {
  CControl::Draw(canvas);
  if (focused() || hovered()) {
    const Color themed = focused() ? theme().background.focused : theme().background.hovered;
    const Color color = themed != 0 ? themed : focused() ? kFocusedBar : kHoveredBar;
    canvas.DrawRect(Rect{0, 0, contentView().width(), kTitleHeight}, gfx::Fill(color));
  }
  if (hovered() && icons_.hover != 0 && icons_.hot != 0)
    DrawIcon(canvas, hot_ ? icons_.hot : icons_.hover, Align::kEnd);
  if (expandable_) DrawIcon(canvas, expanded_ ? icons_.expanded : icons_.collapsed, Align::kStart);
}

void CTreeNodeContainer::DrawIcon(gfx::Canvas& canvas, uint16_t id, Align side) const {
  const auto icon = id != 0 ? LoadImage(theme().picture.normal.WithId(id)) : nullptr;
  if (!icon) return;
  const int x = side == Align::kStart ? 0 : contentView().width() - icon->width() - kIconMargin;
  canvas.DrawBitmap(*icon, gfx::PointF{x, kTitleHeight / 2 - icon->height() / 2});
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  if (event.x <= CTreeLayout::kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (kActivateZone.Contains(event.x - contentView().width(), event.y)) {
    Activate();
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  const bool hot = kHotZone.Contains(event.x - contentView().width(), event.y);
  if (!operable() || (hovered() && hot == hot_)) return;
  hot_ = hot;
  CControl::OnPointerEnter(event);
  view().Redraw();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  if (!operable()) return;
  hot_ = false;
  CControl::OnPointerLeave(event);
  view().Redraw();
}

void CTreeNodeContainer::OnFocusIn() {
  CControl::OnFocusIn();
  ScrollRowIntoView();
  view().Redraw();
}

void CTreeNodeContainer::OnFocusOut() {
  CControl::OnFocusOut();
  view().Redraw();
}

bool CTreeNodeContainer::OnKey(ControlAction action) {
  switch (action) {
    case ControlAction::kLeft:
    case ControlAction::kRight:
      if (!expandable_) return CControl::OnKey(action);
      SetExpanded(action == ControlAction::kRight);
      return true;
    case ControlAction::kUp:
    case ControlAction::kDown:
      FocusNeighbour(*DirectionOf(action));
      return true;
    case ControlAction::kPageUp:
    case ControlAction::kPageDown:
      TurnPage(action == ControlAction::kPageUp ? Direction::kBackward : Direction::kForward);
      return true;
    case ControlAction::kNext:
      return CControl::OnKey(action);
    case ControlAction::kSelect:
      Activate();
      return true;
    default:
      return false;
  }
}

void CTreeNodeContainer::OnCommand(ControlCommand command) {
  switch (command) {
    case ControlCommand::kRestoreOrder:
      return RestoreOrderAround(view());
    case ControlCommand::kUp:
    case ControlCommand::kDown:
      OnKey(ActionOf(command));
      return;
    case ControlCommand::kRevealFocus:
    case ControlCommand::kTab:
      return view().SendCommandUp(command);
    case ControlCommand::kCollapse:
    case ControlCommand::kExpand:
      // The node at which the focus would re-enter the tree may be about to vanish.
      if (IsFirstRowOfList() && !focused()) {
        OnFocusIn();
        OnFocusOut();
      }
      return SetExpanded(command == ControlCommand::kExpand);
    case ControlCommand::kFocusEntered:
      return RecordFocusPath();
    default:
      return;
  }
}

CTreeNodeContainer* CTreeNodeContainer::FindEnclosingNode() const { return FindEnclosing<CTreeNodeContainer>(view()); }

CVerticalListContainer* CTreeNodeContainer::FindEnclosingList() const {
  return FindEnclosing<CVerticalListContainer>(view());
}

bool CTreeNodeContainer::IsFirstRowOfList() const {
  const CVerticalListContainer* list = FindEnclosingList();
  const CView* row = list ? list->content().firstChild() : nullptr;
  while (row && !row->visible()) row = row->nextSibling();
  return row == &view();
}

CTreeNodeContainer* CTreeNodeContainer::Walkable(const CView* view) {
  auto* node = DelegateAs<CTreeNodeContainer>(view);
  return node && node->operable() && view->height() > 0 ? node : nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FirstWalkable(const CView* start, Direction direction) {
  while (start && !Walkable(start))
    start = direction == Direction::kForward ? start->nextSibling() : start->previousSibling();
  return Walkable(start);
}

CTreeNodeContainer* CTreeNodeContainer::LastNodeBelow() {
  auto* last = expanded_ && expandable_ ? FirstWalkable(inner_.lastChild(), Direction::kBackward) : nullptr;
  return last ? last->LastNodeBelow() : this;
}

CTreeNodeContainer* CTreeNodeContainer::PreviousNode() const {
  CTreeNodeContainer* sibling = FirstWalkable(view().previousSibling(), Direction::kBackward);
  return sibling ? sibling->LastNodeBelow() : FindEnclosingNode();
}

CTreeNodeContainer* CTreeNodeContainer::NextNode() const {
  auto* next = expanded_ && expandable_ ? FirstWalkable(inner_.firstChild(), Direction::kForward) : nullptr;
  for (const CTreeNodeContainer* node = this; node && !next; node = node->FindEnclosingNode())
    next = FirstWalkable(node->view().nextSibling(), Direction::kForward);
  return next;
}

CTreeNodeContainer* CTreeNodeContainer::FocusNeighbour(Direction direction) const {
  CTreeNodeContainer* node = direction == Direction::kForward ? NextNode() : PreviousNode();
  if (node) GiveFocus(&node->view());
  return node;
}

// The focus walks on until the list has scrolled by a page, or as far as it can.
void CTreeNodeContainer::TurnPage(Direction direction) {
  const CVerticalListContainer* list = FindEnclosingList();
  if (!list) return;
  const CView& content = list->content();
  const int page = list->viewport().height();
  const int start = content.y();
  const int distance = std::min(direction == Direction::kForward ? content.height() + start - page : -start, page);
  for (const CTreeNodeContainer* node = this; node && std::abs(content.y() - start) < distance;) {
    node = node->FocusNeighbour(direction);
    RunDeferredCalls();
  }
}

void CTreeNodeContainer::ScrollRowIntoView() {
  const CVerticalListContainer* list = FindEnclosingList();
  if (!list) return;
  const Rect viewport = list->viewport().bounds();
  const int top = view().absY();
  const int wanted = std::max(std::min(top, viewport.bottom - kTitleHeight), viewport.top);
  MoveAlong(Axis::kVertical, list->content(), list->content().y() + wanted - top);
}

}  // namespace zorv::gui
