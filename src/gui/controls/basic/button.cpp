#include "gui/controls/basic/button.h"

#include "gui/framework/widgets/label_widget.h"

namespace zorv::gui {

CButton& CButton::AddPart(CView& parent, std::function<void()> onActivated) {
  auto& button = Create<CButton>(parent);
  button.SetOwnerCallback([onActivated = std::move(onActivated)](ControlEvent& event) {
    if (event.code == ControlEventCode::kActivated) onActivated();
  });
  return button;
}

void CButton::ApplyProperties(const Style& style) {
  // Either of these wraps the text at the button's width instead of fitting the text view to one line.
  const bool faceFollowsText = style.Get(style::AutoHeight).value_or(false);
  if (faceFollowsText || style.Get(style::TextAutoHeight).value_or(false)) label().view().SetAutoSize(false);
  CButtonBase::ApplyProperties(style);
  if (faceFollowsText) face().SetAutoHeight(true);

  style.Read(style::ActivateOnFocus, activateOnFocus_);
  style.Read(style::PlainTextBackground, plainTextBackground_);
  style.Read(style::ReportWhenNotFocusable, reportWhenNotFocusable_);
  style.Read(style::ReportHover, reportHover_);
}

void CButton::Activate() {
  // Whatever the activation opens will take the pointer, so a hint shown for the hover goes first.
  if (reportHover_) ReportPointerLeft();
  if (CanReport() || (reportWhenNotFocusable_ && hasUserValue())) Report(ControlEventCode::kActivated);
  PickStateColours();
}

// A grayed button in a drag list cannot be picked up.
void CButton::OnLeftDown(const PointerEvent& event) {
  operable() ? CButtonBase::OnLeftDown(event) : CWidget::OnLeftDown(event);
}

void CButton::OnClick(const PointerEvent&) {
  if (operable() && !activateOnFocus_) Activate();
}

void CButton::OnPointerEnter(const PointerEvent& event) {
  if (!BeginHover(event)) return;
  CWidget::OnPointerEnter(event);
  if (reportHover_) ReportPointerEntered();
}

void CButton::OnPointerLeave(const PointerEvent& event) {
  if (!EndHover(event)) return;
  CWidget::OnPointerLeave(event);
  if (reportHover_) ReportPointerLeft();
}

void CButton::OnFocusIn() {
  CButtonBase::OnFocusIn();
  if (!activateOnFocus_) {
    ReportIfAllowed(ControlEventCode::kButtonFocusIn, uint64_t{1});
  } else if (operable()) {
    Activate();
  }
}

void CButton::OnFocusOut() {
  SetHovered(false);
  CButtonBase::OnFocusOut();
  if (reportHover_) ReportPointerLeft();
  ReportIfAllowed(ControlEventCode::kButtonFocusOut, uint64_t{0});
}

}  // namespace zorv::gui
