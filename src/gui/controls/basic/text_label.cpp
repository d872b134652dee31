/*
 * Shows a value as text in a single label. On each axis the size flows one way: an automatic label
 * determines the control's size in FitToText, and any other label is stretched to the content view
 * by the layout methods. SetValueData formats the value, sets the text and then fits the control
 * to it.
 */
#include "gui/controls/basic/text_label.h"

#include <algorithm>

#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"

namespace zorv::gui {
namespace {

constexpr int kInitialTextWidth = 300;

}  // namespace

CTextLabel::CTextLabel(CView& parent) : CLeafControl(parent), label_(AddLabel(contentView(), Align::kStart)) {
  label_.view().SetWidth(kInitialTextWidth);
  label_.view().SetAutoHeight(true);
}

void CTextLabel::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  if (const auto alignment = style.Get(style::TextAlign)) label_.SetHorizontalAlignment(*alignment);
  if (const auto alignment = style.Get(style::TextVerticalAlign)) label_.SetVerticalAlignment(*alignment);
  style.Read(style::MinimumHeight, minimumHeight_);
  ApplyFont(label_);

  // The flags must be copied before StretchHeight, which leaves a label with automatic height
  // alone.
  label_.view().SetAutoHeight(view().autoHeight());
  label_.view().SetAutoWidth(view().autoWidth());
  StretchHeight(label_.view());
}

void CTextLabel::SetValueData(ValueData value) {
  CLeafControl::SetValueData(std::move(value));
  if (const std::optional<Text> text = FormatValueText(valueData(), valueType())) label_.SetText(*text);
  FitToText();
}

void CTextLabel::FitToText() {
  CView& text = label_.view();
  const bool empty = label_.text().empty();
  // The text sits inside the margins, so the control is that much larger.
  if (text.autoHeight()) {
    // With a text height of 20, a margin of 4 and a minimum of 40, the control becomes max(28, 40)
    // = 40 high and the text moves down by (40 - 20 - 8) / 2 = 6. An empty text gives 0 despite
    // the minimum.
    view().SetHeight(empty ? 0 : std::max(text.height() + 2 * view().marginY(), minimumHeight_));
    text.SetY(std::max(minimumHeight_ - text.height() - 2 * view().marginY(), 0) / 2);
  }
  if (text.autoWidth()) view().SetWidth(empty ? 0 : text.width() + 2 * view().marginX());
}

void CTextLabel::PickStateColours() {
  SetTextColor(label_, theme().text[look()]);
  PickBackground(look());
}

CView* CTextLabel::GetInnerView() { return &label_.view(); }

void CTextLabel::OnClick(const PointerEvent&) {
  if (!operable()) return;
  PickStateColours();
  Report(ControlEventCode::kTextLabelClicked);
}

void CTextLabel::LayoutWidth() {
  // The base goes first, so that the label is stretched to the content view's new width.
  CLeafControl::LayoutWidth();
  StretchWidth(label_.view());
}

void CTextLabel::LayoutHeight() {
  CLeafControl::LayoutHeight();
  StretchHeight(label_.view());
}

}  // namespace zorv::gui
