// A view's position, size and layout, and the screen area that a change of them disturbs.
#include <algorithm>
#include <utility>

#include "base/scoped_value.h"
#include "gui/framework/images/offscreen_surface.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/view/layout.h"
#include "gui/framework/view/view.h"
#include "gui/framework/widgets/widget.h"

namespace zorv::gui {
namespace {

int AlignedPosition(Align alignment, int margin, int size, int parentSize) {
  if (alignment == Align::kCenter) return (parentSize - size) / 2;
  return alignment == Align::kEnd ? parentSize - margin - size : margin;
}

int OffsetInto(int start, int end, int limitStart, int limitEnd) {
  if (start < limitStart) return limitStart - start;
  return end > limitEnd ? limitEnd - end : 0;
}

}  // namespace

bool CView::IntersectsScreen() const { return bounds().Intersects(GetWindowManager().screen()); }

Rect CView::AreaInParent(const Rect& area) const {
  Rect result = area;
  if (rotation_ != 0 && !area.empty()) {
    const auto turn = gfx::Matrix::Rotation(static_cast<float>(rotation_), {absX() + pivot_.x, absY() + pivot_.y});
    // Filtering spreads a turned edge into the next pixel.
    result = turn.Map(gfx::RectF{area.Outset(1)}).RoundOut().Outset(1);
  }
  return clips_ ? result.Intersection(bounds().Outset(glowSize_)) : result;
}

Rect CView::coveredArea() const {
  if (!visible_ || !IntersectsScreen()) return {};
  Rect area = bounds().Outset(glowSize_);
  if (!clips_ || rotation_ != 0) {
    for (const CView& child : children()) area = area.Union(child.coveredArea());
  }
  return AreaInParent(area);
}

void CView::InvalidateRect() {
  if (removed()) return;
  subtreeCache_.reset();
  Rect area = coveredArea();
  for (CView* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    ancestor->subtreeCache_.reset();
    area = ancestor->visible_ ? ancestor->AreaInParent(area) : Rect{};
  }
  GetWindowManager().InvalidateArea(area);
}

template <class Change>
void CView::ChangeArea(Change change) {
  InvalidateRect();
  change();
  InvalidateRect();
  // Views that come onto the screen have no surface yet.
  GetWindowManager().RequestRepaint();
}

void CView::UpdateAbsolutePosition() {
  const CView* anchor = anchor_ ? anchor_.get() : parent_;
  absolute_ = anchor ? Point{anchor->absX() + x(), anchor->absY() + y()} : position_;
  // It holds only the descendants that were on the screen.
  subtreeCache_.reset();
  for (CView& child : children()) child.UpdateAbsolutePosition();
}

void CView::Move(Point position, ViewEvent event) {
  const bool changed = position != position_;
  if (changed) {
    ChangeArea([&] {
      position_ = position;
      UpdateAbsolutePosition();
    });
  }
  Broadcast(event);
  if (delegate_) event == kXChanged ? delegate_->OnXChanged() : delegate_->OnYChanged();
  if (changed && parent_) parent_->AutoSizeAndLayout(!floating_);
}

void CView::SetX(int x) { Move({x, y()}, kXChanged); }

void CView::SetY(int y) { Move({x(), y}, kYChanged); }

void CView::SetPosition(int x, int y) {
  SetX(x);
  SetY(y);
}

void CView::Resize(int width, int height, ViewEvent event) {
  const bool changed = width != width_ || height != height_;
  if (changed) {
    ChangeArea([&] {
      width_ = width;
      height_ = height;
    });
    surface_.reset();
    Redraw();
  }
  {
    // The children that follow the new size must not size the view back.
    const ScopedValue setting{event == kWidthChanged ? settingWidth_ : settingHeight_, true};
    Arrange();
    ApplyAlignment();
    Broadcast(event);
    if (delegate_) event == kWidthChanged ? delegate_->LayoutWidth() : delegate_->LayoutHeight();
  }
  if (!settingWidth_ && !settingHeight_ && std::exchange(autoSizePending_, false)) AutoSize();
  if (changed) RelayoutParent();
  if (revealOnResize_) ScrollIntoView();
}

void CView::SetWidth(int width) { Resize(width, height_, kWidthChanged); }

void CView::SetHeight(int height) { Resize(width_, height, kHeightChanged); }

void CView::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::SetAnchor(CView* anchor) {
  Redraw();
  ChangeArea([&] {
    anchor_ = anchor;
    UpdateAbsolutePosition();
  });
  // Whoever follows the position hears of it, though x and y stay as they were.
  SetPosition(x(), y());
}

void CView::SetRotation(int degrees) {
  if (degrees != rotation_) ChangeArea([&] { rotation_ = degrees; });
}

void CView::SetPivot(Point pivot) {
  if (pivot != pivot_) ChangeArea([&] { pivot_ = pivot; });
}

void CView::SetGlowSize(int size) {
  if (size != glowSize_) ChangeArea([&] { glowSize_ = size; });
}

void CView::SetClip(bool on) {
  if (on != clips_) ChangeArea([&] { clips_ = on; });
}

void CView::SetCacheSubtree(bool on) {
  if (on != cacheSubtree_) ChangeArea([&] { cacheSubtree_ = on; });
}

void CView::SetVisible(bool on) {
  if (on == visible_) return;
  ChangeArea([&] { visible_ = on; });
  Broadcast(kMarkedDirty);
  Arrange();
  // Without a layout, a child that comes and goes (a drop-down's list) leaves the parent's size alone.
  if (parent_ && parent_->layout_) RelayoutParent();
}

void CView::SetHorizontalAlignment(Align alignment) {
  horizontalAlignment_ = alignment;
  ApplyAlignment();
}

void CView::SetVerticalAlignment(Align alignment) {
  verticalAlignment_ = alignment;
  ApplyAlignment();
}

void CView::ApplyAlignment() {
  if (parent_ && horizontalAlignment_ != Align::kNone)
    SetX(AlignedPosition(horizontalAlignment_, margin_.x, width_, parent_->width_));
  if (parent_ && verticalAlignment_ != Align::kNone)
    SetY(AlignedPosition(verticalAlignment_, margin_.y, height_, parent_->height_));
  for (CView& child : children()) child.ApplyAlignment();
}

void CView::ScrollIntoView() {
  const CView* clipper = parent_;
  while (clipper && !clipper->clips_ && clipper->parent_) clipper = clipper->parent_;
  if (!clipper) return;
  const Rect own = bounds();
  const Rect limit = clipper->bounds();
  SetPosition(x() + OffsetInto(own.left, own.right, limit.left, limit.right),
              y() + OffsetInto(own.top, own.bottom, limit.top, limit.bottom));
}

void CView::AdoptLayout(std::unique_ptr<CLayout> layout) {
  layout_ = std::move(layout);
  Arrange();
}

void CView::Arrange() {
  if (!layout_ || arranging_ || removed()) return;
  {
    const ScopedValue arranging{arranging_, true};
    layout_->Arrange(*this);
  }
  // Children that the layout moved while this view's own size is being set are fitted once the setter is done.
  if (settingWidth_ || settingHeight_) return;
  if (std::exchange(autoSizePending_, false)) AutoSize();
}

void CView::Layout() {
  Arrange();
  Broadcast(kLayoutRan);
}

void CView::AutoSize() {
  if (!autoSize_ && !autoWidth_ && !autoHeight_) return;
  if (arranging_) {
    autoSizePending_ = true;
    return;
  }
  const auto extent = [this](auto farEdge) {
    int result = 0;
    for (const CView& child : children()) result = child.visible_ ? std::max(result, farEdge(child)) : result;
    return result;
  };
  if ((autoSize_ || autoWidth_) && !settingWidth_) {
    const int width = extent([](const CView& child) { return child.x() + child.width(); }) + autoWidthExtra_;
    if (width != width_) SetWidth(width);
  }
  if ((autoSize_ || autoHeight_) && !settingHeight_) {
    const int height = extent([](const CView& child) { return child.y() + child.height(); });
    if (height != height_) SetHeight(height);
  }
}

void CView::AutoSizeAndLayout(bool relayout) {
  AutoSize();
  if (relayout) Layout();
}

void CView::RelayoutParent() {
  if (parent_) parent_->AutoSizeAndLayout(true);
}

}  // namespace zorv::gui
