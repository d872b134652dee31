#include "gui/controls/containers/grid_container.h"

#include <algorithm>

#include "gui/controls/containers/focus_search.h"
#include "gui/controls/containers/layout_gaps.h"
#include "gui/controls/containers/reorder_layout.h"
#include "gui/framework/input/focus_group.h"

namespace zorv::gui {

class CGridLayout : public CReorderLayout {
 public:
  LayoutGaps& gaps() { return gaps_; }

 private:
  void PlaceItems(CView& view) override {
    Point corner{gaps_.left, gaps_.top};
    int rowHeight = 0;
    for (CView& item : view.children()) {
      if (!item.visible()) continue;
      const int advance = item.width() + gaps_.horizontal;
      if (corner.x + advance > view.width())
        corner = {gaps_.left, corner.y + std::exchange(rowHeight, 0) + gaps_.vertical};
      item.SetPosition(corner.x, corner.y);
      rowHeight = std::max(rowHeight, item.height());
      corner.x += advance;
    }
  }

  Point Confine(const CView& item, Point /*home*/) const override {
    const CView& grid = *item.parent();
    return {std::max(std::min(item.x(), grid.width() - gaps_.left - item.width()), gaps_.left),
            std::max(std::min(item.y(), grid.height() - gaps_.top - item.height()), gaps_.top)};
  }

  Axis exchangeAxis() const override { return Axis::kHorizontal; }
  bool hasRows() const override { return true; }

  LayoutGaps gaps_;
};

CGridContainer::CGridContainer(CView& parent)
    : CControl(parent), inner_(contentView().AddChild()), layout_(inner_.SetLayout(std::make_unique<CGridLayout>())) {}

void CGridContainer::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  layout_.gaps().Read(style);
  inner_.Layout();
}

void CGridContainer::LayoutWidth() {
  CControl::LayoutWidth();
  inner_.SetWidth(contentView().width());
}

void CGridContainer::LayoutHeight() {
  CControl::LayoutHeight();
  inner_.SetHeight(contentView().height());
}

// The focus goes through the columns, not the rows.
void CGridContainer::OnLeftUp(const PointerEvent&) {
  layout_.Drop(inner_);
  std::vector<CView*> items;
  for (CView& item : inner_.children()) {
    if (item.visible()) items.push_back(&item);
  }
  GetFocusGroup().Reorder(CReorderLayout::OrderByPosition(std::move(items), Axis::kHorizontal));
}

bool CGridContainer::OnKey(ControlAction action) {
  CFocusGroup& group = GetFocusGroup();
  if (const std::optional<Direction> direction = DirectionOf(action))
    return GiveFocus(group.Navigate(direction == Direction::kForward ? FocusStep::kNext : FocusStep::kPrevious));
  if (action == ControlAction::kHome) group.ActivateFirstEnabled();
  return action == ControlAction::kHome ||
         (action == ControlAction::kEnd && GiveFocus(group.Navigate(FocusStep::kLastEnabled)));
}

}  // namespace zorv::gui
