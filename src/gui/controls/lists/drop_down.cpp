#include "gui/controls/lists/drop_down.h"

#include <algorithm>

#include "gui/controls/basic/button.h"
#include "gui/controls/lists/list_box.h"
#include "gui/controls/lists/option_header.h"
#include "gui/framework/application.h"
#include "gui/framework/widgets/label_widget.h"

namespace zorv::gui {
namespace {

constexpr int kGapBelow = 2;
constexpr int kGapAbove = 6;

// In horizontal paddings: the room taken from the text, and that to the right of the arrow.
constexpr int kTextPaddings = 6;
constexpr int kArrowPaddings = 3;

}  // namespace

// The list is a child of the view itself, so that it can reach outside the content.
CDropDown::CDropDown(CView& parent)
    : CLeafControl(parent),
      label_(AddLabel(contentView(), Align::kCenter)),
      arrow_(CButton::AddPart(contentView(), [this] { OnArrow(); })),
      list_(Create<CListBox>(view())) {
  contentView().SetClip(false);
  UseFieldFrame();
  KeepOnOneLine(label_);
  label_.SetEllipsis(true);
  list_.SetOwnerCallback([this](ControlEvent& event) { OnListEvent(event); });
  SetListShown(false);
}

void CDropDown::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  ApplyFont(label_);
  if (const auto alignment = style.Get(style::TextAlign)) label_.SetHorizontalAlignment(*alignment);
  if (const auto x = style.Get(style::TextX)) label_.view().SetX(*x);
  if (const auto inset = style.Get(style::TextRightInset)) label_.SetRightInset(*inset);
  if (const auto width = style.Get(style::ArrowWidth)) arrow_.view().SetWidth(*width);
  if (const auto height = style.Get(style::ArrowHeight)) arrow_.view().SetHeight(*height);
  style.Read(style::FlipUp, flipUp_);
  arrow_.theme().picture = theme().picture;
  arrow_.PickStateColours();
  list_.ApplyRowStyle(style);
  LayoutWidth();
  LayoutHeight();
}

void CDropDown::SetResource(ControlResource resource) {
  CLeafControl::SetResource(std::move(resource));
  if (isOpen()) list_.SetResource(this->resource());
  ShowCurrentOption();
}

void CDropDown::SetValueType(ValueTypeCode type) {
  CLeafControl::SetValueType(type);
  list_.SetValueType(type);
}

void CDropDown::SetValueData(ValueData value) {
  CLeafControl::SetValueData(std::move(value));
  ShowCurrentOption();
}

void CDropDown::ShowCurrentOption() {
  const auto* list = std::get_if<OptionListRecord>(&resource());
  const auto* number = std::get_if<uint64_t>(&valueData());
  const uint64_t index = number && valueType() == ValueTypeCode::kOption ? *number : 0;
  if (list && index < list->options.size() && list->options[index]) ShowOption(*list, *list->options[index]);
}

void CDropDown::ShowOption(const OptionListRecord& list, TextView option) {
  const std::optional<ColoredOption> status = valueType() == ValueTypeCode::kOption ? ParseStatus(list) : std::nullopt;
  const ColoredOption plain{.text = list.overrideText ? TextView{*list.overrideText} : option};
  const ColoredOption shown = status ? *status : ParseColorHeader(option).value_or(plain);

  showsStatus_ = status.has_value();
  optionColor_ = shown.color;
  optionFill_ = shown.background;
  // A header without a text only recolours what is shown. An empty option must not pass for the one before it.
  if (!shown.text.empty() || option.empty()) label_.SetText(shown.text);
  ShowFrameAndArrow();
  PickStateColours();
}

void CDropDown::SetState(ControlState state) {
  if (state != ControlState::kNormal) Close();
  CLeafControl::SetState(state);
  ShowFrameAndArrow();
}

void CDropDown::ShowFrameAndArrow() {
  view().SetShadow(!showsStatus_);
  view().SetBorder(!showsStatus_);
  arrow_.SetState(showsStatus_ ? ControlState::kSuppressed : state());
}

// A look counts only when the theme gives it a text colour.
Look CDropDown::pickedLook() const {
  const PerLook<Color>& text = theme().text;
  if (state() == ControlState::kGrayed && text.grayed != 0) return Look::kGrayed;
  if (hovered() && text.hovered != 0) return focused() ? Look::kHoveredFocused : Look::kHovered;
  return focused() && text.focused != 0 ? Look::kFocused : Look::kNormal;
}

void CDropDown::PickStateColours() {
  const Look shown = pickedLook();
  const auto either = [](Color first, Color second) { return first != 0 ? first : second; };
  Color text = shown == Look::kHoveredFocused ? either(theme().text[shown], theme().text.hovered) : theme().text[shown];
  Color fill = theme().fill[shown];
  if (shown != Look::kGrayed) {
    text = either(optionColor_, text);
    fill = either(optionFill_, fill);
  }
  SetTextColor(label_, text);
  SetFrameColors(either(theme().border[shown], frame().border), either(fill, frame().fill));
}

CView* CDropDown::GetInnerView() { return &label_.view(); }

// A page holds many drop-downs and few are ever opened, so the rows are built only now.
void CDropDown::PrepareList() {
  list_.SetResource(resource());
  list_.SetValueData(valueData());
  list_.HighlightCurrent();
}

void CDropDown::PlaceList() {
  CView& list = list_.view();
  int y = view().height() + ScaleY(kGapBelow);
  const CView* row = view().enclosingWidgetView();
  const CView* limit = row ? row->enclosingWidgetView() : nullptr;
  if (flipUp_ && limit && view().absY() + y + list.height() > limit->bounds().bottom) {
    y = -list.height() - ScaleY(kGapAbove);
    // With room on neither side, covering the drop-down is better than losing the first rows.
    if (limit->clips()) y = std::max(y, limit->absY() - view().absY());
  }
  list.SetPosition(0, y);
}

void CDropDown::SetListShown(bool on) {
  CView& list = list_.view();
  list.SetVisible(on);
  list.SetFocusable(on);
  list.SetPointerTarget(on);
}

void CDropDown::Open() {
  PrepareList();
  PlaceList();
  SetListShown(true);
  if (CView* row = view().enclosingWidgetView()) row->BringToFront();
  view().BringToFront();
  refreshPause_.emplace();
}

void CDropDown::Close() {
  if (!isOpen()) return;
  refreshPause_.reset();
  SetListShown(false);
  view().parent()->RestoreChildOrder();
  view().SendCommandUp(ControlCommand::kRestoreOrder);
  view().SendCommandUp(ControlCommand::kRedraw);
}

void CDropDown::OnArrow() {
  if (isOpen()) return Close();
  GetApplication().SetKeyboardFocus(&view());
  if (!view().removed()) Open();
}

void CDropDown::OnListEvent(ControlEvent& event) {
  Close();
  if (event.code == ControlEventCode::kActivated) Report(event.code, event.value);
}

void CDropDown::OnClick(const PointerEvent&) {
  if (operable()) isOpen() ? Close() : Open();
}

void CDropDown::OnLeftUpElsewhere(const PointerEvent& event) {
  const CView* target = event.target;
  if (!target || (target != &arrow_.view() && target->parent() != list_.GetInnerView())) Close();
}

bool CDropDown::OnKey(ControlAction action) {
  using enum ControlAction;
  if (isOpen()) {
    if (action != kLeft && action != kRight) return list_.OnKey(action);
    Close();
    return true;
  }
  if (action == kPlus || action == kMinus) {
    PrepareList();
    return list_.OnKey(action);
  }
  if (action != kSelect) return CLeafControl::OnKey(action);
  Open();
  return true;
}

void CDropDown::OnFocusOut() {
  CLeafControl::OnFocusOut();
  Close();
}

void CDropDown::LayoutWidth() {
  CLeafControl::LayoutWidth();
  const int besideArrow = view().width() - arrow_.view().width();
  label_.view().SetWidth(std::max(besideArrow - kTextPaddings * view().marginX(), 0));
  arrow_.view().SetX(besideArrow - kArrowPaddings * view().marginX());
  list_.view().SetWidth(view().width());
}

void CDropDown::LayoutHeight() {
  CLeafControl::LayoutHeight();
  label_.view().SetHeight(view().height());
  label_.view().SetY(-view().marginY());
  arrow_.view().SetY((view().height() - arrow_.view().height()) / 2 - view().marginY());
}

}  // namespace zorv::gui
