#include "gui/controls/lists/list_box.h"

#include <algorithm>

#include "gui/controls/containers/box_layout.h"
#include "gui/controls/containers/scroll_view.h"
#include "gui/controls/lists/list_item.h"
#include "gui/controls/lists/option_header.h"
#include "gui/framework/widgets/label_widget.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

// Around the rows, on each side: the frame's inset and its border.
constexpr int kFrameWidth = 4;
constexpr int kTextIndent = 10;

}  // namespace

CListBox::CListBox(CView& parent) : CLeafControl(parent), scroll_(Create<CScrollView>(contentView(), Axis::kVertical)) {
  using namespace palette;
  UseFieldFrame();
  theme().background = {.focused = kSelection, .hovered = kRaised, .hoveredFocused = kSelection};
  scroll_.view().SetPosition(kFrameWidth, kFrameWidth);
  scroll_.content().SetLayout(std::make_unique<CBoxLayout>(Axis::kVertical));
  scroll_.content().SetAutoHeight(true);
}

void CListBox::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  style.Read(style::FitRows, fitRows_);
  style.Read(style::ReportClose, reportClose_);
  if (style.Get(style::Height)) frameAdded_ = false;
  ApplyRowStyle(style);
}

void CListBox::ApplyRowStyle(const Style& style) {
  style.Read(style::Font, theme().font);
  style.Read(style::TextSize, theme().textSize);
  style.Read(style::TextColor.grayed, theme().text.grayed);
  style.Read(style::ListTextColor, theme().text);
  style.Read(style::ListBackground, theme().background);
  style.Read(style::RowTextColor, rowText_);
  style.Read(style::RowBackground, rowBackground_);
}

void CListBox::SetResource(ControlResource newResource) {
  // Every refresh of a page hands the options over again, and must not disturb the rows.
  if (newResource == resource()) return;
  CLeafControl::SetResource(std::move(newResource));
  const auto* list = std::get_if<OptionListRecord>(&resource());
  if (!list) return;

  BuildRows(*list);
  FitHeight();
  if (current_ >= rows_.size()) current_ = 0;
  Highlight(highlighted_ < rows_.size() ? highlighted_ : 0, Scroll::kAtOnce);
}

void CListBox::BuildRows(const OptionListRecord& list) {
  FinishSlide();
  scroll_.StopFling();
  for (; !rows_.empty(); rows_.pop_back()) rows_.back()->view().Remove();
  scroll_.content().SetY(0);

  for (size_t index = 0; index < CountChoices(list); ++index) {
    CListItem& row = AddRow(list.options[index].value_or(Text{}));
    row.SetClickHandler([this, index] { Choose(index); });
    rows_.push_back(&row);
  }
}

CListItem& CListBox::AddRow(TextView option) {
  auto& row = Create<CListItem>(scroll_.content());
  for (const Look look : kAllLooks) {
    row.theme().text[look] = rowText_[look] != 0 ? rowText_[look] : theme().text[look];
    row.theme().background[look] = rowBackground_[look] != 0 ? rowBackground_[look] : theme().background[look];
  }
  if (const std::optional<ColoredOption> colored = ParseColorHeader(option)) {
    option = colored->text;
    row.theme().text.normal = colored->color;
    row.theme().background.normal = colored->background;
  }
  ApplyFont(row.label());
  row.label().view().SetX(kTextIndent);
  SetRowWidth(row);
  row.SetValueType(ValueTypeCode::kString);
  // A label without a text has no height, yet the row can be chosen.
  row.SetValueData(Text{option.empty() ? u" " : option});
  row.PickStateColours();
  return row;
}

void CListBox::SetRowWidth(CListItem& row) {
  row.view().SetWidth(scroll_.content().width());
  row.label().view().SetWidth(scroll_.content().width() - kTextIndent);
}

size_t CListBox::visibleRows() const { return std::min(rows_.size(), kMaxVisibleRows); }

void CListBox::FitHeight() {
  if (!fitRows_) {
    if (!std::exchange(frameAdded_, true)) view().SetHeight(view().height() + 2 * kFrameWidth);
    return;
  }
  int height = 0;
  for (size_t index = 0; index < visibleRows(); ++index) height += rows_[index]->view().height();
  if (height > 0) view().SetHeight(height + 2 * kFrameWidth);
}

void CListBox::SetValueData(ValueData value) {
  CLeafControl::SetValueData(std::move(value));
  if (valueType() != ValueTypeCode::kOption || std::holds_alternative<std::monostate>(valueData())) return;
  const auto* index = std::get_if<uint64_t>(&valueData());
  current_ = index ? *index : 0;
  if (current_ < rows_.size()) Highlight(current_, Scroll::kAtOnce);
}

CView* CListBox::GetInnerView() { return &scroll_.content(); }

void CListBox::HighlightCurrent() {
  SetLit(true);
  Highlight(current_ < rows_.size() ? current_ : 0, Scroll::kAtOnce);
}

void CListBox::SetLit(bool on) {
  lit_ = on;
  if (highlighted_ < rows_.size()) rows_[highlighted_]->SetHighlighted(on);
}

void CListBox::Highlight(size_t index, Scroll scroll) {
  if (index != highlighted_ && highlighted_ < rows_.size()) rows_[highlighted_]->SetHighlighted(false);
  highlighted_ = index;
  if (rows_.empty()) return;
  rows_[index]->SetHighlighted(lit_);
  Reveal(rows_[index]->view(), scroll);
}

void CListBox::Reveal(const CView& row, Scroll scroll) {
  FinishSlide();
  const bool above = AboveViewport(row);
  if (!above && !BelowViewport(row)) return;
  scroll_.StopFling();
  const Slide slide{.content = scroll_.content(),
                    .child = row,
                    .viewport = scroll_.view(),
                    .edge = above ? SlideEdge::kLeading : SlideEdge::kTrailing};
  scroll == Scroll::kSlide ? StartSlide(slide) : PrepareSlide(slide);
}

bool CListBox::AboveViewport(const CView& row) const { return row.absY() < scroll_.view().absY(); }

bool CListBox::BelowViewport(const CView& row) const { return row.bounds().bottom > scroll_.view().bounds().bottom; }

bool CListBox::OnKey(ControlAction action) {
  if (action == ControlAction::kNext) return CLeafControl::OnKey(action);
  if (action != ControlAction::kAbort) return OnRowKey(action);
  ReportClosed();
  Highlight(current_ < rows_.size() ? current_ : 0, Scroll::kAtOnce);
  return true;
}

bool CListBox::OnRowKey(ControlAction action) {
  using enum ControlAction;
  constexpr ControlAction kRowKeys[] = {kUp, kDown, kPageUp, kPageDown, kHome, kEnd, kSelect, kPlus, kMinus};
  if (std::ranges::find(kRowKeys, action) == std::end(kRowKeys)) return false;
  if (rows_.empty()) return true;

  FinishSlide();
  const size_t last = rows_.size() - 1;
  switch (action) {
    case kUp:
      Highlight(highlighted_ > 0 ? highlighted_ - 1 : 0, Scroll::kSlide);
      break;
    case kDown:
      Highlight(std::min(highlighted_ + 1, last), Scroll::kSlide);
      break;
    case kPageUp:
      if (!StatusMode()) PageUp();
      break;
    case kPageDown:
      if (!StatusMode()) PageDown();
      break;
    case kHome:
      Highlight(0, Scroll::kSlide);
      break;
    case kEnd:
      Highlight(last, Scroll::kSlide);
      break;
    case kPlus:
      Step(highlighted_ == last ? 0 : highlighted_ + 1);
      break;
    case kMinus:
      Step(highlighted_ == 0 ? last : highlighted_ - 1);
      break;
    default:
      Choose(highlighted_);
  }
  return true;
}

// The third option of such a list is its status, not a row, so the two rows are stepped through one at a time.
bool CListBox::StatusMode() const {
  const auto* list = std::get_if<OptionListRecord>(&resource());
  return list && CountChoices(*list) < list->options.size();
}

void CListBox::PageUp() {
  for (size_t index = highlighted_ + 1; index-- > 0;)
    if (AboveViewport(rows_[index]->view()))
      return Highlight(index - std::min(index, visibleRows() - 1), Scroll::kSlide);
}

void CListBox::PageDown() {
  for (size_t index = highlighted_; index < rows_.size(); ++index)
    if (BelowViewport(rows_[index]->view()))
      return Highlight(std::min(index + visibleRows(), rows_.size()) - 1, Scroll::kSlide);
}

// Also in a closed drop-down, whose list is not focusable.
void CListBox::Step(size_t index) {
  current_ = index;
  Highlight(index, Scroll::kAtOnce);
  ReportChoice(index);
}

void CListBox::Choose(size_t index) {
  if (view().focusable()) ReportChoice(index);
}

void CListBox::ReportChoice(size_t index) { Report(ControlEventCode::kActivated, uint64_t{index}); }

void CListBox::ReportClosed() {
  if (view().focusable()) Report(ControlEventCode::kClosed);
}

void CListBox::OnLeftUpElsewhere(const PointerEvent& event) {
  // The rows are views of their own, but no other place.
  if (reportClose_ && !(event.target && event.target->IsInside(view()))) ReportClosed();
}

void CListBox::OnFocusIn() {
  CLeafControl::OnFocusIn();
  SetLit(true);
}

void CListBox::OnFocusOut() {
  CLeafControl::OnFocusOut();
  SetLit(false);
}

void CListBox::LayoutWidth() {
  CLeafControl::LayoutWidth();
  const int width = std::max(contentView().width() - 2 * kFrameWidth, 0);
  scroll_.view().SetWidth(width);
  scroll_.content().SetWidth(width);
  for (CListItem* row : rows_) SetRowWidth(*row);
}

void CListBox::LayoutHeight() {
  CLeafControl::LayoutHeight();
  scroll_.view().SetHeight(std::max(contentView().height() - 2 * kFrameWidth, 0));
}

}  // namespace zorv::gui
