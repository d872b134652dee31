#include "gui/framework/widgets/control.h"

#include "base/duration.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/time/animation.h"

namespace zorv::gui {
namespace {

constexpr Frame kControlFrame{.fill = 0, .border = 0, .cornerRadius = 0, .inset = 3};
constexpr Milliseconds kSlideTime = 100ms;

std::optional<ControlCommand> CommandFor(ControlAction action) {
  switch (action) {
    case ControlAction::kLeft:
      return ControlCommand::kLeft;
    case ControlAction::kRight:
      return ControlCommand::kRight;
    case ControlAction::kUp:
      return ControlCommand::kUp;
    case ControlAction::kDown:
      return ControlCommand::kDown;
    case ControlAction::kPageUp:
      return ControlCommand::kPageUp;
    case ControlAction::kPageDown:
      return ControlCommand::kPageDown;
    case ControlAction::kNext:
      return ControlCommand::kTab;
    case ControlAction::kHome:
      return ControlCommand::kHome;
    case ControlAction::kEnd:
      return ControlCommand::kEnd;
    default:
      return std::nullopt;
  }
}

template <class T, class Setter>
void Apply(const Style& style, const Property<T>& property, CView& view, Setter setter) {
  if (const std::optional<T> value = style.Get(property)) (view.*setter)(*value);
}

void ApplyGeometry(const Style& style, CView& view, CView& content) {
  Apply(style, style::X, view, &CView::SetX);
  Apply(style, style::Y, view, &CView::SetY);
  Apply(style, style::Width, view, &CView::SetWidth);
  Apply(style, style::Height, view, &CView::SetHeight);
  if (const auto padding = style.Get(style::PaddingX)) {
    view.SetMarginX(*padding);
    content.SetMarginX(*padding);
    content.SetX(*padding);
  }
  if (const auto padding = style.Get(style::PaddingY)) {
    view.SetMarginY(*padding);
    content.SetMarginY(*padding);
    content.SetY(*padding);
  }
  Apply(style, style::AutoHeight, view, &CView::SetAutoHeight);
  Apply(style, style::AutoWidth, view, &CView::SetAutoWidth);
  Apply(style, style::AutoSize, view, &CView::SetAutoSize);
}

void ReadTheme(const Style& style, ControlTheme& theme) {
  style.Read(style::TextColor, theme.text);
  style.Read(style::Background, theme.background);
  style.Read(style::BorderColor, theme.border);
  style.Read(style::FillColor, theme.fill);
  style.Read(style::MarkedTextColor, theme.markedText);
  style.Read(style::Picture, theme.picture);
  style.Read(style::Icon, theme.icon);
  style.Read(style::Font, theme.font);
  style.Read(style::TextSize, theme.textSize);
}

int SlideStart(const Slide& slide) { return slide.axis == Axis::kVertical ? slide.content.y() : slide.content.x(); }

int SlideEnd(const Slide& slide) {
  const Rect child = slide.child.bounds();
  const Rect limit = slide.viewport.bounds().Outset(-slide.margin);
  const bool vertical = slide.axis == Axis::kVertical;
  if (slide.edge == SlideEdge::kLeading)
    return SlideStart(slide) + (vertical ? limit.top - child.top : limit.left - child.left);
  return SlideStart(slide) + (vertical ? limit.bottom - child.bottom : limit.right - child.right);
}

void Place(CView& content, Axis axis, int position) {
  axis == Axis::kVertical ? content.SetY(position) : content.SetX(position);
}

}  // namespace

CControl::CControl(CView& parent) : CElement(parent, 0, kControlFrame) {
  view().SetPointerTarget(true);
  view().SetBorder(false);
  view().SetFill(false);
}

CControl::~CControl() = default;

void CControl::ApplyProperties(const Style& style) {
  ReadTheme(style, theme_);
  ApplyGeometry(style, view(), contentView());
  Apply(style, style::TextColor.normal, view(), &CView::SetForegroundColor);
  Apply(style, style::Background.normal, view(), &CView::SetBackgroundColor);
  Apply(style, style::Alpha, view(), &CView::SetAlpha);
  Apply(style, style::DrawFill, view(), &CView::SetFill);
  Apply(style, style::DrawBorder, view(), &CView::SetBorder);
  Apply(style, style::DrawShadow, view(), &CView::SetShadow);
  Apply(style, style::Focusable, view(), &CView::SetFocusable);
  Apply(style, style::TracksFocusMark, view(), &CView::SetTracksFocusMark);
  Apply(style, style::KeysToNextMember, view(), &CView::SetKeysToNextMember);
  // Whether the image is shown is each control's own decision.
  if (const auto picture = style.Get(style::Picture.normal)) view().SetBackgroundImage(*picture);
}

void CControl::SetResource(ControlResource resource) { resource_ = std::move(resource); }

void CControl::SetValueType(ValueTypeCode type) { valueType_ = type; }

void CControl::SetValueData(ValueData value) { valueData_ = std::move(value); }

void CControl::SetState(ControlState state) {
  state_ = state;
  view().SetVisible(state != ControlState::kSuppressed);
  view().SetEnabled(operable());
}

void CControl::RegisterFocus() {
  if (view().focusable()) GetFocusGroup().AddOrUpdate(view(), operable());
}

void CControl::SetCallback(ControlCallback callback) { callback_ = std::move(callback); }

void CControl::SetOwnerCallback(ControlCallback callback) {
  SetCallback(std::move(callback));
  ownerListens_ = true;
}

bool CControl::CanReport() const { return hasCallback() && hasUserValue() && view().focusable(); }

void CControl::Report(ControlEventCode code, EventValue value) {
  ControlEvent event{.code = code, .value = value};
  Report(event);
}

void CControl::Report(ControlEvent& event) {
  if (!callback_ || view().removed()) return;
  event.item = userValue_;
  // The callback may bind the control anew while it runs.
  const ControlCallback callback = callback_;
  callback(event);
}

Look CControl::look() const {
  if (state_ == ControlState::kGrayed) return Look::kGrayed;
  if (hovered_) return focused_ ? Look::kHoveredFocused : Look::kHovered;
  return focused_ ? Look::kFocused : Look::kNormal;
}

void CControl::PickStateColours() {
  const Color border = theme_.border[look()];
  const Color fill = theme_.fill[look()];
  SetFrameColors(border != 0 ? border : frame().border, fill != 0 ? fill : frame().fill);
}

void CControl::OnPointerEnter(const PointerEvent&) {
  if (std::exchange(hovered_, true)) return;
  view().SendCommandUp(ControlCommand::kPointerEntered);
  if (CanReport()) GetMainWindow().SetPointerShape(PointerShape::kHand);
}

void CControl::OnPointerLeave(const PointerEvent&) {
  hovered_ = false;
  view().SendCommandUp(ControlCommand::kPointerLeft);
  if (CanReport()) GetMainWindow().SetPointerShape(PointerShape::kArrow);
}

bool CControl::OnKey(ControlAction action) {
  const std::optional<ControlCommand> command = CommandFor(action);
  if (command) view().SendCommandUp(*command);
  return command.has_value();
}

void CControl::OnFocusIn() {
  focused_ = true;
  GetFocusGroup().SetGlobalFocusView(&view());
  view().SendCommandUp(ControlCommand::kFocusEntered);
}

void CControl::OnFocusOut() {
  focused_ = false;
  view().SendCommandUp(ControlCommand::kFocusLeft);
}

void CControl::OnCommand(ControlCommand command) {
  using enum ControlCommand;
  if (command == kRestoreOrder || command == kRevealFocus || command == kFocusEntered || command == kFocusLeft)
    view().SendCommandUp(command);
}

void CControl::UpdateMark() { marked_ = view().marked(); }

void CControl::RecordFocusPath() {
  // Only a descendant may be remembered, or the chain of memories could become a ring.
  if (CView* entry = GlobalFocusView(); entry && entry->IsInside(view())) view().SetFocusMemory(entry);
  GetFocusGroup().SetGlobalFocusView(&view());
  view().SendCommandUp(ControlCommand::kFocusEntered);
}

void CControl::StartSlide(const Slide& slide) {
  // The distance covered is cut to whole pixels, not the position, so the steps are the same on either side of 0.
  const int from = SlideStart(slide);
  const int distance = SlideEnd(slide) - from;
  auto step = [&content = slide.content, axis = slide.axis, from, distance](double progress) {
    Place(content, axis, from + static_cast<int>(distance * progress));
  };
  slide_ = std::make_unique<CAnimation>(
      slide.content, CAnimation::Options{.duration = kSlideTime, .easing = Easing::kCubic, .onStep = step});
  slide_->Start();
}

void CControl::PrepareSlide(const Slide& slide) {
  if (slide_) slide_->Stop();
  Place(slide.content, slide.axis, SlideEnd(slide));
}

void CControl::FinishSlide() {
  if (slide_) slide_->Finish();
}

}  // namespace zorv::gui
