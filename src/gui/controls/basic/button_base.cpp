#include "gui/controls/basic/button_base.h"

#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"

namespace zorv::gui {
namespace {

// Beside a text: the left edge of the first part, the start of the second after the first one's width, and what a
// button that fits its text adds to the two widths.
constexpr int kLeadingGap = 2;
constexpr int kIconGap = 5;
constexpr int kFittedGaps = 9;

constexpr int kTextClearance = 4;
constexpr uint8_t kMarkAlpha = 0x14;

}  // namespace

CButtonBase::CButtonBase(CView& parent)
    : CLeafControl(parent),
      icon_(contentView().AddChild()),
      face_(contentView().AddChild()),
      label_(AddLabel(face_, Align::kCenter)) {
  label_.view().SetAutoSize(true);
  label_.view().SetAutoHeight(true);
  SetFocusable(true);
}

void CButtonBase::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  CView& text = label_.view();
  if (const auto alignment = style.Get(style::TextAlign)) {
    text.SetHorizontalAlignment(*alignment);
    label_.SetHorizontalAlignment(*alignment);
  }
  if (const auto alignment = style.Get(style::TextVerticalAlign)) text.SetVerticalAlignment(*alignment);
  if (const auto on = style.Get(style::AutoSize)) text.SetAutoSize(*on);
  if (const auto x = style.Get(style::TextX)) text.SetX(*x);
  if (const auto on = style.Get(style::FitToText)) face_.SetAutoSize(*on);
  if (const auto size = style.Get(style::IconSize)) icon_.SetSize(*size, *size);
  if (const auto width = style.Get(style::TextWidth)) view().SetWidth(textWidth_ = *width);
  style.Read(style::IconAt, placement_);
  style.Read(style::SidePadding, sidePadding_);
  style.Read(style::MarkedTextBackground, markedTextBackground_);
  ApplyFont(label_);
  text.SetSize(view().width() - style.Get(style::TextX).value_or(0), view().height());
}

void CButtonBase::SetValueData(ValueData value) {
  CLeafControl::SetValueData(std::move(value));
  const std::optional<Text> text = FormatValueText(valueData(), valueType());
  if (!text) return;
  switch (placement_) {
    case IconPlacement::kNone:
      return PlaceTextOnly(*text);
    case IconPlacement::kLeft:
    case IconPlacement::kRight:
      return PlaceIconBeside(*text);
    case IconPlacement::kAbove:
      return PlaceIconAbove(*text);
  }
}

bool CButtonBase::hasIcon() const {
  for (const Look look : kAllLooks)
    if (theme().icon[look]) return true;
  return false;
}

void CButtonBase::PlaceTextOnly(TextView text) {
  CView& textView = label_.view();
  const bool fitted = face_.autoSize() || sidePadding_ != 0;
  if (fitted) textView.SetWidth(textWidth_);
  label_.SetText(text);
  if (fitted) {
    view().SetWidth(textView.width() + 2 * sidePadding_);
    if (sidePadding_ != 0) textView.SetX(sidePadding_);
  } else if (view().autoHeight() && view().height() < textView.height()) {
    view().SetHeight(textView.height() + kTextClearance);
  }
}

void CButtonBase::PlaceIconBeside(TextView text) {
  CView& textView = label_.view();
  const bool fitted = face_.autoSize();
  const int room = fitted ? textWidth_ : view().width() - icon_.width() - kIconGap - 2 * view().marginX();
  if (!fitted) face_.SetWidth(room);
  textView.SetWidth(room);
  label_.SetText(text);
  if (!hasIcon()) return view().SetWidth(textView.width());

  if (fitted) {
    view().SetWidth(textView.width() + icon_.width() + kFittedGaps + 2 * sidePadding_);
    face_.SetWidth(textView.width());
  }
  const bool iconFirst = placement_ == IconPlacement::kLeft;
  CView& first = iconFirst ? icon_ : face_;
  CView& second = iconFirst ? face_ : icon_;
  // A padded button also leaves more room between its two parts.
  first.SetX(kLeadingGap + sidePadding_ - sidePadding_ / 4);
  second.SetX(first.width() + kIconGap + sidePadding_);

  const int height = view().height();
  textView.SetY((height - textView.height()) / 2);
  if (icon_.height() < height) icon_.SetY((height - icon_.height()) / 2);
}

// The width is given, so the padding goes above and below.
void CButtonBase::PlaceIconAbove(TextView text) {
  CView& textView = label_.view();
  textView.SetWidth(textWidth_);
  label_.SetText(text);
  if (!hasIcon()) return;

  view().SetSize(textWidth_, sidePadding_ + icon_.height() + textView.height() + sidePadding_);
  icon_.SetPosition(textWidth_ / 2 - icon_.width() / 2, sidePadding_);
  textView.SetPosition((textWidth_ - textView.width()) / 2, 0);
  face_.SetPosition(0, sidePadding_ + icon_.height());
  face_.SetSize(textWidth_, textView.height());
}

void CButtonBase::PickStateColours() {
  CLeafControl::PickStateColours();
  const Look shown = grayedLook() ? Look::kGrayed : onlyMarked() ? Look::kFocused : look();
  PickFace(shown);
  PickTextBackground(shown);
  SetTextColor(label_, onlyMarked() ? theme().markedText : theme().text[shown]);
  if (placement_ != IconPlacement::kNone) ShowImage(icon_, theme().icon[shown]);
}

void CButtonBase::PickFace(Look look) {
  const ImageRef image = theme().picture[look];
  ShowImage(face_, image);
  if (look == Look::kNormal) {
    if (!image) face_.SetBackgroundShown(false);
    PickBackground(look);
  } else if (!image && !onlyMarked()) {
    PickBackground(look);
  } else if (!image && theme().background.focused != 0) {
    view().SetBackgroundColor(gfx::WithAlpha(theme().background.focused, kMarkAlpha));
  }
}

void CButtonBase::PickTextBackground(Look look) {
  if (look == Look::kGrayed) return;
  const bool plain = look == Look::kNormal || look == Look::kHovered;
  const Color color = plain ? plainTextBackground_ : markedTextBackground_;
  if (plain || color != 0) label_.view().SetBackgroundColor(color);
}

void CButtonBase::UpdateMark() {
  CLeafControl::UpdateMark();
  PickStateColours();
}

void CButtonBase::LayoutWidth() {
  CLeafControl::LayoutWidth();
  face_.SetWidth(contentView().width());
}

void CButtonBase::LayoutHeight() {
  CLeafControl::LayoutHeight();
  face_.SetHeight(contentView().height());
}

}  // namespace zorv::gui
