#include "gui/controls/containers/slide_out_panel.h"

#include "base/duration.h"
#include "gui/controls/containers/along_axis.h"
#include "gui/controls/containers/box_layout.h"
#include "gui/controls/containers/focus_search.h"
#include "gui/framework/input/focus_group.h"

namespace zorv::gui {
namespace {

constexpr Milliseconds kSlideTime = 700ms;
constexpr int kCornerSize = 20;

}  // namespace

CSlideOutPanel::CSlideOutPanel(CView& parent)
    : CControl(parent),
      inner_(contentView().AddChild()),
      layout_(inner_.SetLayout(std::make_unique<CBoxLayout>(Axis::kVertical))),
      animation_(view(), {.duration = kSlideTime,
                          .onStep = [this](double progress) { OnSlideStep(progress); },
                          .onEnded = [this] { OnSlideEnded(); }}) {
  inner_.SetVisible(false);
}

void CSlideOutPanel::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  const Axis axis = style.Get(style::Orientation).value_or(Axis::kVertical);
  layout_.SetAxis(axis);
  layout_.SetSpacing(ScaleAlong(axis, style.Get(style::StartOffset).value_or(0)),
                     ScaleAlong(axis, style.Get(style::Spacing).value_or(0)));
  if (theme().picture.normal) inner_.ShowBackgroundImage(theme().picture.normal);
  inner_.Layout();
}

void CSlideOutPanel::LayoutWidth() {
  CControl::LayoutWidth();
  inner_.SetWidth(contentView().width());
}

void CSlideOutPanel::LayoutHeight() {
  CControl::LayoutHeight();
  inner_.SetHeight(contentView().height());
}

void CSlideOutPanel::OnPointerEnter(const PointerEvent& event) {
  if (!shown_ && event.x >= view().width() - kCornerSize && event.y <= kCornerSize) BeginSlide(true);
}

void CSlideOutPanel::OnPointerLeave(const PointerEvent& event) {
  if (shown_ && event.x < 0) BeginSlide(false);
}

void CSlideOutPanel::BeginSlide(bool in) {
  if (animation_.running()) return;
  shown_ = in;
  homeX_ = view().x();
  for (CView& item : inner_.children()) GetFocusGroup().AddOrUpdate(item, in);
  animation_.Start();
}

void CSlideOutPanel::OnSlideStep(double progress) {
  view().SetX(Interpolate(homeX_ + view().width(), homeX_, shown_ ? progress : 1 - progress));
  view().SetVisible(true);
  inner_.SetVisible(true);
}

// The panel itself stays, so that its corner can bring it in again.
void CSlideOutPanel::OnSlideEnded() {
  inner_.SetVisible(shown_);
  view().SetX(homeX_);
  GetFocusGroup().EnsureActive();
}

bool CSlideOutPanel::OnKey(ControlAction action) {
  if (action != ControlAction::kUp && action != ControlAction::kDown) return false;
  return GiveFocus(FindBeyondFocus(view(), *DirectionOf(action)));
}

void CSlideOutPanel::OnCommand(ControlCommand command) {
  if (command == ControlCommand::kUp || command == ControlCommand::kDown) {
    OnKey(ActionOf(command));
  } else if (command == ControlCommand::kFocusEntered) {
    RecordFocusPath();
  } else {
    view().SendCommandUp(command);
  }
}

}  // namespace zorv::gui
