/*
 * Turns clicks, keys and pointer position into kActivated reports that carry kRemove or kOpen. Two
 * areas at the right end matter: InClickZone decides what a click means, while the smaller
 * OverMarker decides only which icon is shown. The pointer handlers keep overMarker_ up to date,
 * and PickStateColours reads it, so it has to be set before the colours are picked.
 */
#include "gui/controls/basic/text_icon_item.h"

#include "gui/framework/application.h"

namespace zorv::gui {
namespace {

constexpr int kMarkerSize = 10;
constexpr int kMarkerMargin = 5;
constexpr int kClickZoneWidth = 23;
constexpr uint8_t kMarkedFaceAlpha = 100;

}  // namespace

CTextIconItem::CTextIconItem(CView& parent) : CButtonBase(parent), marker_(contentView().AddChild()) {}

void CTextIconItem::ApplyProperties(const Style& style) {
  CButtonBase::ApplyProperties(style);
  style.Read(style::MarkerIcon, markerId_);
  style.Read(style::ZoneMarkerIcon, zoneMarkerId_);
  if (zoneMarkerId_ != 0) marker_.SetSize(kMarkerSize, kMarkerSize);
  theme().markedText = theme().text.focused;
}

void CTextIconItem::SetValueData(ValueData value) {
  CButtonBase::SetValueData(std::move(value));
  // Uses the content view's size at this moment. With a width of 200 and a marker 10 wide, x is
  // 200 - 10 - 5 = 185.
  marker_.SetPosition(contentView().width() - marker_.width() - kMarkerMargin,
                      contentView().height() / 2 - marker_.height() / 2);
}

void CTextIconItem::PickStateColours() {
  CButtonBase::PickStateColours();
  face().SetAlpha(onlyMarked() ? kMarkedFaceAlpha : gfx::kOpaque);

  // The mark shows only under the pointer, and only if the style gave both icons.
  if (hovered() && operable() && markerId_ != 0 && zoneMarkerId_ != 0) {
    ShowImage(marker_, theme().icon.hovered.WithId(overMarker_ ? zoneMarkerId_ : markerId_));
  } else {
    marker_.SetBackgroundShown(false);
  }
}

void CTextIconItem::Activate() {
  ReportIfAllowed(ControlEventCode::kActivated, kOpen);
  PickStateColours();
}

bool CTextIconItem::InClickZone(const PointerEvent& event) const {
  const int width = contentView().width();
  // With a width of 200 the zone is x from 178 to 200, over the full height.
  return event.x > width - kClickZoneWidth && event.x <= width && event.y > 0 && event.y <= contentView().height();
}

bool CTextIconItem::OverMarker(const PointerEvent& event) const {
  const int right = contentView().width() - kMarkerMargin;
  const int middle = contentView().height() / 2;
  return event.x > right - kMarkerSize && event.x <= right && event.y > middle - kMarkerSize / 2 &&
         event.y <= middle + kMarkerSize;
}

void CTextIconItem::OnClick(const PointerEvent& event) {
  if (operable() && InClickZone(event)) ReportIfAllowed(ControlEventCode::kActivated, kRemove);
}

void CTextIconItem::OnMiddle(const PointerEvent& event) {
  if (operable() && !InClickZone(event)) Activate();
}

void CTextIconItem::OnPointerEnter(const PointerEvent& event) {
  // While hovered, another enter event matters only if the pointer has crossed the edge of the
  // mark.
  if (!operable() || (hovered() && OverMarker(event) == overMarker_)) return;
  overMarker_ = OverMarker(event);
  // BeginHover declines when the control is already hovered, so the icon change has to be picked
  // here.
  if (!BeginHover(event)) PickStateColours();
  CWidget::OnPointerEnter(event);
}

void CTextIconItem::OnPointerLeave(const PointerEvent& event) {
  overMarker_ = false;
  if (EndHover(event)) CWidget::OnPointerLeave(event);
}

bool CTextIconItem::OnKey(ControlAction action) {
  // Navigation comes first: the wheel navigates too, and the last key is not its own.
  if (action == ControlAction::kSelect || CButtonBase::OnKey(action)) return true;
  // F4 and Delete are told apart by scan code, which the action does not carry.
  const efi::ScanCode key = GetApplication().key().scanCode;
  if (key != efi::ScanCode::kF4 && key != efi::ScanCode::kDelete) return false;
  ReportIfAllowed(ControlEventCode::kActivated, key == efi::ScanCode::kF4 ? kOpen : kRemove);
  return true;
}

void CTextIconItem::OnFocusOut() {
  // Cleared before the base call, so that colours picked from there on no longer count the pointer
  // as on the mark.
  overMarker_ = false;
  CButtonBase::OnFocusOut();
}

}  // namespace zorv::gui
