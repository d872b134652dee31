/*
 * Puts each child in the first free place, tested against a list of rectangles already taken.
 * Arrange enters the floating children first and then every child as it is placed, so earlier
 * children get the better places. It then measures the extent from the final positions.
 */
#include "gui/controls/containers/flow_layout.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "gui/framework/view/view.h"

namespace zorv::gui {
namespace {

constexpr int kRightMargin = 10;
constexpr int kRightToLeftGap = 15;

// Unlike Rect::Intersects, this also sees a child that has no height or width yet.
bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap and a gap of 0
  // works.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect FrameOf(const CView& view) { return Rect::At(view.x(), view.y(), view.width(), view.height()); }

}  // namespace

Rect CFlowLayout::FindPlace(const CView& view, const CView& child, std::span<const Rect> taken) const {
  Point corner{gaps_.left, gaps_.top};
  // Starts at the bottom right: a child 50 wide in a view 300 wide begins at x = 300 - 50 - 10 =
  // 240.
  if (rightToLeft_) corner = {view.width() - child.width() - kRightMargin, view.height() - child.height()};
  // Every step passes an obstacle, sideways or downwards, so the search ends.
  while (true) {
    const Rect place = Rect::At(corner.x, corner.y, child.width(), child.height());
    const auto obstacle = std::find_if(taken.begin(), taken.end(), [&](const Rect& r) { return Overlap(r, place); });
    if (obstacle == taken.end()) return place;
    // From left to right, an obstacle ending at 100 with a gap of 5 moves the corner to 105. A
    // child 60 wide would then end at 165, so in a view 150 wide it starts a new line below the
    // obstacle.
    corner.x = rightToLeft_ ? obstacle->left - child.width() - kRightToLeftGap : obstacle->right + gaps_.horizontal;
    if (rightToLeft_ ? corner.x < 0 : corner.x + child.width() > view.width())
      corner = {gaps_.left, obstacle->bottom + gaps_.vertical};
  }
}

void CFlowLayout::Arrange(CView& view) {
  std::vector<CView*> children;
  for (CView& child : view.children()) children.push_back(&child);
  // Reversed, so that the last child is placed first and comes furthest right.
  if (rightToLeft_) std::reverse(children.begin(), children.end());

  std::vector<Rect> taken;
  for (const CView* child : children) {
    if (child->floating()) taken.push_back(FrameOf(*child));
  }
  for (CView* child : children) {
    if (child->floating()) continue;
    taken.push_back(FindPlace(view, *child, taken));
    child->SetPosition(taken.back().left, taken.back().top);
  }

  int top = INT_MAX;
  int bottom = INT_MIN;
  for (const CView* child = view.firstChild(); child && child->visible(); child = child->nextSibling()) {
    top = std::min(top, child->y());
    bottom = std::max(bottom, child->y() + child->height());
  }
  extent_ = gaps_.ExtentOf(top, bottom);
}

}  // namespace zorv::gui
