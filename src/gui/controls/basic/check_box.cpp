#include "gui/controls/basic/check_box.h"

#include "gui/framework/widgets/label_widget.h"

namespace zorv::gui {
namespace {

constexpr int kTextSize = 14;

}  // namespace

CCheckBox::CCheckBox(CView& parent)
    : CLeafControl(parent),
      switch_(contentView().AddChild()),
      onLabel_(AddLabel(switch_, Align::kCenter, kTextSize)),
      offLabel_(AddLabel(switch_, Align::kCenter, kTextSize)) {}

void CCheckBox::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  style.Read(style::SwitchText, texts_);
  style.Read(style::OnAtRight, onAtRight_);
  style.Read(style::OnImage, onImages_);
  style.Read(style::OffImage, offImages_);
  for (CLabelWidget* label : {&onLabel_, &offLabel_}) {
    ApplyFont(*label);
    label->view().SetVisible(texts_ != SwitchTexts::kNone);
  }
  NameHalves(u"On", u"Off");
  PickStateColours();
}

void CCheckBox::SetValueData(ValueData value) {
  CLeafControl::SetValueData(std::move(value));
  if (const auto* number = std::get_if<uint64_t>(&valueData())) on_ = *number != 0;
  NameHalves(u"ON", u"OFF");
  PickStateColours();
}

// The first names stay for the control's life.
void CCheckBox::NameHalves(TextView on, TextView off) {
  if (texts_ == SwitchTexts::kNone || !onLabel_.text().empty()) return;
  const bool fanMode = texts_ != SwitchTexts::kOnOff;
  onLabel_.SetText(fanMode ? u"PWM" : on);
  offLabel_.SetText(fanMode ? u"DC" : off);
}

void CCheckBox::PickStateColours() {
  const Look shown = grayedLook() ? Look::kGrayed : look();
  // A look that lacks its pair of images borrows one that has it, so that the right value still shows. Hovered
  // and focused is first of all hovered.
  const auto paired = [this](Look look) { return onImages_[look] && offImages_[look]; };
  Look images = shown;
  if (!paired(images) && images == Look::kHoveredFocused) images = Look::kHovered;
  if (!paired(images)) images = Look::kNormal;
  ShowImage(switch_, on_ && onImages_[images] ? onImages_[images] : offImages_[images]);
  SetTextColor(onLabel_, theme().text[shown]);
  SetTextColor(offLabel_, theme().text[shown]);
}

void CCheckBox::Activate() {
  if (view().focusable()) Report(ControlEventCode::kActivated, uint64_t{!on_});
}

void CCheckBox::OnClick(const PointerEvent& event) {
  const int middle = view().width() / 2;
  if (operable() && (on_ != onAtRight_ ? event.x > middle : event.x < middle)) Activate();
}

void CCheckBox::OnPointerEnter(const PointerEvent& event) {
  if (BeginHover(event)) ReportPointerEntered();
}

void CCheckBox::OnPointerLeave(const PointerEvent& event) {
  if (EndHover(event)) ReportPointerLeft();
}

void CCheckBox::LayoutWidth() {
  CLeafControl::LayoutWidth();
  StretchWidth(switch_);
  const int half = switch_.width() / 2;
  // The images leave the margin of a frame, so that a switch lines up with the boxes above and below it.
  onLabel_.view().SetWidth(half - frame().inset);
  offLabel_.view().SetWidth(half - frame().inset);
  onLabel_.view().SetX(frame().inset);
  offLabel_.view().SetX(half);
}

void CCheckBox::LayoutHeight() {
  CLeafControl::LayoutHeight();
  for (CView* part : {&switch_, &onLabel_.view(), &offLabel_.view()}) StretchHeight(*part);
}

}  // namespace zorv::gui
