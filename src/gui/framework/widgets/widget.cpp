#include "gui/framework/widgets/widget.h"

#include "gui/framework/view/layout.h"

namespace zorv::gui {

CWidget::CWidget(CView& parent) : view_(parent.AddChild()) { view_.delegate_ = this; }

CWidget::~CWidget() = default;

void CWidget::HandToView(std::unique_ptr<CWidget> widget) {
  CView& view = widget->view_;
  view.ownedDelegate_ = std::move(widget);
  CView& parent = *view.parent();
  if (!parent.layout()) return;
  parent.layout()->OnChildAdded(view);
  parent.Layout();
}

void CWidget::Bubble(PointerAction action, const PointerEvent& event) {
  if (CView* parent = view_.parent())
    parent->Deliver(action, {view_.absX() + event.x, view_.absY() + event.y}, event.target);
}

void CWidget::OnLeftDown(const PointerEvent& event) { Bubble(PointerAction::kLeftDown, event); }

void CWidget::OnLeftUp(const PointerEvent& event) { Bubble(PointerAction::kLeftUp, event); }

void CWidget::OnClick(const PointerEvent& event) { Bubble(PointerAction::kClick, event); }

void CWidget::OnMiddle(const PointerEvent& event) { Bubble(PointerAction::kMiddle, event); }

void CWidget::OnLeftUpElsewhere(const PointerEvent& event) { Bubble(PointerAction::kLeftUpElsewhere, event); }

void CWidget::OnPointerEnter(const PointerEvent& event) { Bubble(PointerAction::kEnter, event); }

void CWidget::OnPointerLeave(const PointerEvent& event) { Bubble(PointerAction::kLeave, event); }

}  // namespace zorv::gui
