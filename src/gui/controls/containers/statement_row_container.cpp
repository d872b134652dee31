#include "gui/controls/containers/statement_row_container.h"

#include <algorithm>

#include "gui/controls/containers/along_axis.h"
#include "gui/controls/containers/flow_layout.h"
#include "gui/controls/containers/focus_search.h"

namespace zorv::gui {
namespace {

// Above and below the bar.
constexpr int kBarMargin = 3;

}  // namespace

CStatementRowContainer::CStatementRowContainer(CView& parent)
    : CControl(parent),
      bar_(contentView().AddChild()),
      inner_(contentView().AddChild()),
      layout_(inner_.SetLayout(std::make_unique<CFlowLayout>())) {
  // A drop-down's list hangs out of its row.
  contentView().SetClip(false);
  bar_.SetY(kBarMargin);
  inner_.AddListener(kLayoutRan, [this] {
    if (view().autoHeight()) LayoutHeight();
  });
}

void CStatementRowContainer::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  style.Read(style::RowLayout, mode_);
  layout_.SetRightToLeft(mode_ == RowMode::kRightToLeft);
  layout_.gaps().Read(style);
  inner_.Layout();
  LayoutHeight();
}

void CStatementRowContainer::LayoutWidth() {
  CControl::LayoutWidth();
  inner_.SetWidth(contentView().width());
  bar_.SetWidth(contentView().width());
}

void CStatementRowContainer::LayoutHeight() {
  const int height = view().autoHeight() ? layout_.extent() : view().height();
  ResizeAlong(Axis::kVertical, contentView(), height);
  ResizeAlong(Axis::kVertical, inner_, height);
  ResizeAlong(Axis::kVertical, bar_, std::max(height - 2 * kBarMargin, 0));
  view().AutoSize();
}

void CStatementRowContainer::OnCommand(ControlCommand command) {
  switch (command) {
    case ControlCommand::kRestoreOrder:
      inner_.RestoreChildOrder();
      return RestoreOrderAround(view());
    case ControlCommand::kLeft:
    case ControlCommand::kRight:
      if (mode_ != RowMode::kPlain) return CycleFocus(view(), *DirectionOf(ActionOf(command)));
      break;
    case ControlCommand::kTab:
      if (mode_ == RowMode::kCycle) return CycleFocus(view(), Direction::kForward);
      break;
    case ControlCommand::kFocusEntered:
    case ControlCommand::kFocusLeft:
      return OnFocusWithin(command == ControlCommand::kFocusEntered);
    case ControlCommand::kPointerEntered:
    case ControlCommand::kPointerLeft:
      return Highlight(command == ControlCommand::kPointerEntered);
    default:
      break;
  }
  view().SendCommandUp(command);
}

void CStatementRowContainer::OnFocusWithin(bool entered) {
  // The look comes first, since the callbacks may move the focus on.
  focusWithin_ = entered;
  Highlight(false);
  if (entered) {
    RecordFocusPath();
    Report(ControlEventCode::kRowFocus);
  } else {
    view().SendCommandUp(ControlCommand::kFocusLeft);
    Report(ControlEventCode::kRowFocus, kRowLeft);
  }
}

void CStatementRowContainer::Highlight(bool hovered) {
  const bool lit = focusWithin_ || hovered;
  if (theme().picture.focused) {
    view().SetBackgroundImage(theme().picture.focused);
    view().SetBackgroundShown(lit);
    return;
  }
  const PerLook<Color>& colors = theme().background;
  bar_.SetBackgroundColor(!lit ? 0 : !focusWithin_ && colors.hovered != 0 ? colors.hovered : colors.focused);
}

}  // namespace zorv::gui
