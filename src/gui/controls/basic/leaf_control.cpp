/*
 * Gives the simple controls their starting colours, their shared hover and focus handling, and
 * small helpers for labels, images and reports. A change of state, hover or focus goes to CControl
 * first, and then PickStateColours, which derived controls override, recolours from the state that
 * leaves behind. The theme is the shared data: the constructor fills it, ApplyProperties completes
 * it, and the helpers read it.
 */
#include "gui/controls/basic/leaf_control.h"

#include "gui/framework/widgets/label_widget.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr int kFieldCornerRadius = 4;

}  // namespace

CLeafControl::CLeafControl(CView& parent) : CControl(parent) {
  using namespace palette;
  theme().text = {.normal = kText, .grayed = kTextGrayed};
  // Border and fill are filled by position, so both lists depend on the member order of their
  // type.
  theme().border = {kOutline, kAccent, kDivider, kTextMuted, kAccentBright};
  theme().fill = {kField, kField, kGround, kField, kField};
}

void CLeafControl::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  Frame styled = frame();
  style.Read(style::CornerRadius, styled.cornerRadius);
  SetFrame(styled);
  // In any other look the view's colour is that look's, not one to return to.
  const bool looksNormal = look() == Look::kNormal && !marked() && !grayedLook();
  // PickBackground writes the normal colour even when it is 0, so a theme without one adopts the
  // view's present colour. Otherwise a return to the normal look would set 0.
  if (looksNormal && theme().background.normal == 0) theme().background.normal = view().backgroundColor();
}

void CLeafControl::SetState(ControlState state) {
  CControl::SetState(state);
  // A suppressed control keeps the colours it shows now.
  if (state != ControlState::kSuppressed) PickStateColours();
}

void CLeafControl::OnPointerEnter(const PointerEvent& event) { BeginHover(event); }

void CLeafControl::OnPointerLeave(const PointerEvent& event) { EndHover(event); }

void CLeafControl::OnFocusIn() {
  CControl::OnFocusIn();
  PickStateColours();
}

void CLeafControl::OnFocusOut() {
  CControl::OnFocusOut();
  PickStateColours();
}

CLabelWidget& CLeafControl::AddLabel(CView& parent, Align alignment, int textSize) {
  auto& label = Create<CLabelWidget>(parent);
  label.SetTextSize(ScaleY(textSize));
  label.SetHorizontalAlignment(alignment);
  label.view().SetForegroundColor(palette::kText);
  return label;
}

void CLeafControl::KeepOnOneLine(CLabelWidget& label) {
  label.SetMultiLine(false);
  label.SetBreakAtWords(false);
}

void CLeafControl::SetTextColor(CLabelWidget& label, Color color) {
  if (color != 0) label.view().SetForegroundColor(color);
}

void CLeafControl::ShowImage(CView& view, ImageRef image) {
  if (image) view.ShowBackgroundImage(image);
}

bool CLeafControl::BeginHover(const PointerEvent& event) {
  // A repeated enter event stops here, so callers get true just once per hover.
  if (!operable() || hovered()) return false;
  CControl::OnPointerEnter(event);
  PickStateColours();
  return true;
}

bool CLeafControl::EndHover(const PointerEvent& event) {
  // A control that was grayed under the pointer must still let go of it.
  if (!operable() && !hovered()) return false;
  CControl::OnPointerLeave(event);
  PickStateColours();
  return true;
}

bool CLeafControl::ActivateOnEnter(ControlAction action) {
  if (action != ControlAction::kSelect) return CControl::OnKey(action);
  Activate();
  // Enter counts as handled even when CanReport() kept Activate() from reporting anything.
  return true;
}

void CLeafControl::ReportIfAllowed(ControlEventCode code, EventValue value) {
  if (CanReport()) Report(code, value);
}

void CLeafControl::UseFieldFrame() {
  theme().text.focused = theme().text.hovered = palette::kTextBright;
  Frame rounded = frame();
  rounded.cornerRadius = kFieldCornerRadius;
  // The frame takes the theme's colours as they are now, so fill in the theme before calling this.
  rounded.border = theme().border.normal;
  rounded.fill = theme().fill.normal;
  SetFrame(rounded);
  view().SetShadow(true);
  view().SetBorder(true);
  view().SetFill(true);
}

void CLeafControl::ApplyFont(CLabelWidget& label) const {
  if (theme().font) label.SetFont(theme().font);
  if (theme().textSize != 0) label.SetTextSize(theme().textSize);
}

void CLeafControl::PickBackground(Look look) {
  const Color color = theme().background[look];
  // A look whose colour is 0 keeps what the look before it painted: going from a coloured hover to
  // a focus colour of 0 leaves the hover colour.
  if (color != 0 || look == Look::kNormal) view().SetBackgroundColor(color);
}

void CLeafControl::StretchWidth(CView& part) const {
  if (!part.autoWidth()) part.SetWidth(contentView().width());
}

void CLeafControl::StretchHeight(CView& part) const {
  if (!part.autoHeight()) part.SetHeight(contentView().height());
}

}  // namespace zorv::gui
