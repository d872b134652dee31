#include "gui/controls/lists/list_item.h"

#include "gui/framework/widgets/label_widget.h"

namespace zorv::gui {
namespace {

constexpr int kTextRightInset = 10;

}  // namespace

CListItem::CListItem(CView& parent) : CTextLabel(parent) {
  view().SetWidth(parent.width());
  label().SetRightInset(kTextRightInset);
  label().SetBreakAtWords(false);
  SetFocusable(true);
}

void CListItem::SetHighlighted(bool on) {
  SetFocused(on);
  PickStateColours();
}

void CListItem::ApplyProperties(const Style& style) {
  CTextLabel::ApplyProperties(style);
  label().view().SetAutoHeight(true);
  label().view().SetWidth(view().parent()->width());
}

void CListItem::Activate() {
  if (clickHandler_) clickHandler_();
}

CSelectableItem::CSelectableItem(CView& parent) : CListItem(parent) {
  SetClickHandler([this] { ReportIfAllowed(ControlEventCode::kActivated); });
}

bool CSelectableItem::OnKey(ControlAction action) { return action != ControlAction::kNext && ActivateOnEnter(action); }

}  // namespace zorv::gui
