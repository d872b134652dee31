#include "gui/controls/display/picture_box.h"

#include "gui/framework/widgets/label_widget.h"

namespace zorv::gui {
namespace {

constexpr int kLabelTextSize = 9;
constexpr int kLabelShift = 3;

}  // namespace

CPictureBox::CPictureBox(CView& parent)
    : CLeafControl(parent), picture_(contentView().AddChild()), overlay_(contentView().AddChild()) {}

void CPictureBox::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  // The picture covers the content view, so the colour goes under the image itself.
  if (const auto color = style.Get(style::Background.normal)) picture_.SetBackgroundColor(*color);
}

void CPictureBox::PickStateColours() {
  CLeafControl::PickStateColours();
  const PerLook<ImageRef>& images = theme().picture;
  const bool grayed = state() == ControlState::kGrayed;
  ShowImage(picture_, grayed && images.grayed ? images.grayed : images.normal);
  SetOverlay(hovered() && !grayed ? images.hovered : ImageRef{});
}

void CPictureBox::SetOverlay(ImageRef image) {
  image ? overlay_.ShowBackgroundImage(image) : overlay_.SetBackgroundShown(false);
}

void CPictureBox::LayoutWidth() {
  CLeafControl::LayoutWidth();
  StretchWidth(picture_);
  StretchWidth(overlay_);
}

void CPictureBox::LayoutHeight() {
  CLeafControl::LayoutHeight();
  StretchHeight(picture_);
  StretchHeight(overlay_);
}

CLabeledPicture::CLabeledPicture(CView& parent)
    : CPictureBox(parent), label_(AddLabel(picture(), Align::kCenter, kLabelTextSize)) {
  label_.view().SetAutoSize(true);
}

void CLabeledPicture::ApplyProperties(const Style& style) {
  CPictureBox::ApplyProperties(style);
  style.Read(style::LabelX, labelPosition_.x);
  style.Read(style::LabelY, labelPosition_.y);
  if (const auto color = style.Get(style::Background.normal)) label_.view().SetBackgroundColor(*color);
  ApplyFont(label_);
  SetTextColor(label_, theme().text.normal);
}

void CLabeledPicture::SetValueData(ValueData value) {
  CPictureBox::SetValueData(std::move(value));
  const auto* text = std::get_if<Text>(&valueData());
  if (!text) return;
  label_.SetText(*text);
  CView& shown = label_.view();
  const Point centered{(contentView().width() - kLabelShift) / 2 - shown.width() / 2,
                       contentView().height() / 2 - shown.height() / 2};
  const Point position = labelPosition_ == kCentered ? centered : labelPosition_;
  shown.SetPosition(position.x, position.y);
}

void CImageButton::SetToggledOn(bool on) {
  toggledOn_ = on;
  PickStateColours();
}

void CImageButton::PickStateColours() {
  const PerLook<ImageRef>& images = theme().picture;
  const bool responds = state() != ControlState::kGrayed && !marked();
  const bool showsHover = responds && hovered() && images.hovered;
  const bool showsFocus = responds && focused() && !showsHover;
  if (toggledOn_) {
    ShowImage(picture(), showsHover ? images.hoveredFocused : images.hovered);
  } else {
    ShowImage(picture(), showsHover || showsFocus ? images.focused : images.normal);
  }
  SetOverlay(toggledOn_ && showsFocus ? images.focused : ImageRef{});
}

void CImageButton::Activate() {
  ReportIfAllowed(ControlEventCode::kActivated);
  PickStateColours();
}

void CImageButton::OnClick(const PointerEvent&) {
  if (operable()) Activate();
}

}  // namespace zorv::gui
