#include "gui/controls/entry/stepper_field.h"

#include "gui/controls/basic/button.h"
#include "gui/controls/containers/flow_layout.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr int kInitialTextWidth = 300;
constexpr int kArrowHeight = 20;

}  // namespace

CStepperField::CStepperField(CView& parent)
    : CLeafControl(parent),
      label_(AddLabel(contentView(), Align::kCenter)),
      popup_(contentView().AddChild()),
      layout_(popup_.SetLayout(std::make_unique<CFlowLayout>())) {
  theme().text.focused = palette::kAccent;
  label_.view().SetWidth(kInitialTextWidth);
  label_.view().SetAutoHeight(true);
  popup_.SetVisible(false);
  BuildPopup();
}

// In the order in which the flow layout fills its lines.
void CStepperField::BuildPopup() {
  for (size_t i = 0; i < kColumns; ++i)
    columns_[i].up = &CButton::AddPart(popup_, [this, i] { StepColumn(i, Direction::kUp); });
  for (Column& column : columns_) column.label = &AddLabel(popup_, Align::kCenter);
  for (size_t i = 0; i < kColumns; ++i)
    columns_[i].down = &CButton::AddPart(popup_, [this, i] { StepColumn(i, Direction::kDown); });
  set_ = &CButton::AddPart(popup_, [this] { OnSet(); });
  cancel_ = &CButton::AddPart(popup_, [this] { OnCancel(); });
}

void CStepperField::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  ApplyFont(label_);
  if (const auto alignment = style.Get(style::TextAlign)) label_.SetHorizontalAlignment(*alignment);
  if (const auto x = style.Get(style::TextX)) label_.view().SetX(*x);
  if (const auto inset = style.Get(style::TextRightInset)) label_.SetRightInset(*inset);

  layout_.gaps().Read(style);
  StyleColumns(style);
  StyleButton(*set_, style, style::SetButtonImage);
  StyleButton(*cancel_, style, style::CancelButtonImage);
  set_->SetValueData(Text{u"Set"});
  cancel_->SetValueData(Text{u"Cancel"});
  popup_.Layout();
  popup_.SetHeight(view().autoHeight() ? layout_.extent() : style.Get(style::Height).value_or(popup_.height()));
}

void CStepperField::StyleColumns(const Style& style) {
  for (const Column& column : columns_) {
    CView& text = column.label->view();
    text.SetSize(style.Get(style::FieldWidth).value_or(text.width()),
                 style.Get(style::FieldHeight).value_or(text.height()));
    style.Read(style::UpImage, column.up->theme().picture);
    style.Read(style::DownImage, column.down->theme().picture);
    for (CButton* arrow : {column.up, column.down}) {
      arrow->view().SetSize(text.width(), ScaleY(kArrowHeight));
      arrow->PickStateColours();
    }
  }
}

// Set and Cancel share the width of the three columns.
void CStepperField::StyleButton(CButton& button, const Style& style, const LookProperty<ImageRef>& images) {
  const CView& column = columns_.front().label->view();
  button.view().SetSize((static_cast<int>(kColumns) * column.width() + layout_.gaps().horizontal) / 2, column.height());
  button.theme().text = theme().text;
  style.Read(images, button.theme().picture);
  ApplyFont(button.label());
  button.label().view().SetHorizontalAlignment(Align::kCenter);
  button.label().view().SetVerticalAlignment(Align::kCenter);
  button.SetValueType(ValueTypeCode::kString);
  button.PickStateColours();
}

void CStepperField::SetValueData(ValueData value) {
  CLeafControl::SetValueData(std::move(value));
  if (const std::optional<Text> text = FormatValueText(valueData(), valueType())) label_.SetText(*text);
  FitHeight();
}

void CStepperField::FitHeight() {
  const int closedHeight = label_.text().empty() ? 0 : label_.view().height();
  view().SetHeight(isOpen() ? popup_.height() : closedHeight);
}

void CStepperField::SetState(ControlState state) {
  if (state != ControlState::kNormal) ClosePopup();
  CLeafControl::SetState(state);
}

void CStepperField::PickStateColours() {
  if (isOpen()) return;
  const Color color = theme().text[look()];
  SetTextColor(label_, color != 0 ? color : theme().text.normal);
}

CView* CStepperField::GetInnerView() { return &label_.view(); }

bool CStepperField::OpenPopup() {
  const auto* value = std::get_if<efi::Time>(&valueData());
  if (!operable() || !value) return false;
  working_ = *value;
  refreshPause_.emplace();
  Report(ControlEventCode::kRefreshTick, kPauseRefresh);

  for (size_t i = 0; i < kColumns; ++i) columns_[i].label->SetText(ColumnText(working_, i));
  label_.view().SetVisible(false);
  popup_.SetVisible(true);
  FitHeight();
  Select(0);
  // The popup makes its row higher, which may push it past the foot of the page.
  GetFocusGroup().SetGlobalFocusView(&view());
  view().SendCommandUp(ControlCommand::kRevealFocus);
  return true;
}

void CStepperField::ClosePopup() {
  if (!isOpen()) return;
  refreshPause_.reset();
  popup_.SetVisible(false);
  label_.view().SetVisible(true);
  FitHeight();
  PickStateColours();
  Report(ControlEventCode::kRefreshTick, kResumeRefresh);
}

bool CStepperField::OnKey(ControlAction action) {
  if (isOpen()) return OnPopupKey(action);
  return action == ControlAction::kSelect ? OpenPopup() : CLeafControl::OnKey(action);
}

bool CStepperField::OnPopupKey(ControlAction action) {
  switch (action) {
    case ControlAction::kLeft:
      Select((selected_ + kColumns - 1) % kColumns);
      break;
    case ControlAction::kRight:
      Select((selected_ + 1) % kColumns);
      break;
    case ControlAction::kUp:
      StepColumn(selected_, Direction::kUp);
      break;
    case ControlAction::kDown:
      StepColumn(selected_, Direction::kDown);
      break;
    case ControlAction::kSelect:
      OnSet();
      break;
    case ControlAction::kAbort:
      ClosePopup();
      break;
    default:
      return false;
  }
  return true;
}

void CStepperField::Select(size_t column) {
  selected_ = column;
  for (size_t i = 0; i < kColumns; ++i) {
    columns_[i].label->view().SetShadow(i == column);
    columns_[i].label->view().SetBackgroundColor(i == column ? palette::kField : palette::kClear);
    SetTextColor(*columns_[i].label, i == column ? theme().text.focused : theme().text.normal);
  }
}

void CStepperField::StepColumn(size_t column, Direction direction) {
  Step(working_, column, direction);
  columns_[column].label->SetText(ColumnText(working_, column));
}

void CStepperField::OnSet() {
  MakeValid(working_);
  SetValueData(working_);
  Report(ControlEventCode::kActivated, working_);
  ClosePopup();
}

// A report without a value has the owner read the stored one again.
void CStepperField::OnCancel() {
  Report(ControlEventCode::kActivated);
  ClosePopup();
}

void CStepperField::OnLeftUpElsewhere(const PointerEvent& event) {
  const CView* target = event.target;
  if (!target || (target != &view() && !target->IsInside(view()))) ClosePopup();
}

// An open popup holds every refresh back, so it must not be left behind.
void CStepperField::OnFocusOut() {
  CLeafControl::OnFocusOut();
  ClosePopup();
}

void CStepperField::LayoutWidth() {
  CLeafControl::LayoutWidth();
  StretchWidth(label_.view());
  StretchWidth(popup_);
}

}  // namespace zorv::gui
