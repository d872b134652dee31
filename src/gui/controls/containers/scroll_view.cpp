#include "gui/controls/containers/scroll_view.h"

#include <algorithm>

namespace zorv::gui {
namespace {

constexpr int kThumbWidth = 3;
// From the thumb's left edge to the viewport's right one.
constexpr int kThumbInset = 10;
// For content barely taller than the viewport, whose thumb would otherwise fill it.
constexpr int kShortThumb = 10;

}  // namespace

CScrollView::CScrollView(CView& parent, Axis axis)
    : CWidget(parent),
      hasThumb_(axis == Axis::kVertical),
      content_(view().AddChild()),
      thumb_(view().AddChild()),
      tracker_(content_, axis == Axis::kVertical ? DragAxes::kVertical : DragAxes::kBoth) {
  view().SetClip(true);
  view().SetPointerTarget(true);
  thumb_.SetBackgroundColor(gfx::kWhite);
  content_.AddListener(kYChanged, [this] { UpdateThumb(); });
  content_.AddListener(kWidthChanged | kHeightChanged, [this] {
    KeepContentInSight();
    UpdateLimits();
  });
  UpdateLimits();
}

void CScrollView::UpdateLimits() {
  tracker_.SetHorizontalLimit({view().width() - content_.width(), 0});
  tracker_.SetVerticalLimit({view().height() - content_.height(), 0});
  UpdateThumb();
}

// Content that shrinks while it is scrolled would leave the viewport empty.
void CScrollView::KeepContentInSight() {
  const int leftmost = std::min(view().width() - content_.width(), 0);
  const int topmost = std::min(view().height() - content_.height(), 0);
  if (content_.x() < leftmost) content_.SetX(leftmost);
  if (content_.y() < topmost) content_.SetY(topmost);
}

void CScrollView::UpdateThumb() {
  const int viewport = view().height();
  const int total = content_.height();
  thumb_.SetVisible(hasThumb_ && viewport > 0 && total > viewport);
  if (!thumb_.visible()) return;
  int length = viewport - (total - viewport) * viewport / total;
  if (length == viewport) length = kShortThumb;
  thumb_.SetSize(kThumbWidth, length);
  // A short thumb in a viewport lower than itself sticks out at the top, where the viewport clips it.
  thumb_.SetPosition(view().width() - kThumbInset,
                     std::min(std::max(-viewport * content_.y() / total, 0), viewport - length));
}

void CScrollView::OnLeftDown(const PointerEvent& event) {
  // The pointer's tip counts as being one pixel up and to the left.
  const Point tip{view().absX() + event.x - 1, view().absY() + event.y - 1};
  tracker_.SetThumbMode(thumb_.visible() && thumb_.bounds().Contains(tip.x, tip.y));
  tracker_.Press();
}

void CScrollView::OnLeftUp(const PointerEvent& event) {
  tracker_.Release();
  CWidget::OnLeftUp(event);
}

void CScrollView::OnCommand(ControlCommand command) {
  using enum ControlCommand;
  if (command == kCollapse || command == kExpand || command == kPointerEntered || command == kPointerLeft ||
      command == kRedraw)
    return;
  view().SendCommandUp(command);
}

}  // namespace zorv::gui
