#include "gui/controls/basic/clock.h"

#include "base/firmware.h"
#include "gui/controls/basic/button.h"
#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"
#include "textui/calendar.h"

namespace zorv::gui {
namespace {

constexpr TextView kClockWeekdayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                           u"Thursday", u"Friday", u"Saturday"};
constexpr TextView kDateBeforeFirstTick = u"20130101";

// From left to right: the date above the weekday, the time, the button.
constexpr int kSmallTextSize = 12;
constexpr int kSmallWidth = 70;
constexpr int kSmallHeight = 15;
constexpr int kDateDrop = 3;
constexpr int kLargeTextSize = 32;
constexpr int kLargeWidth = 82;
constexpr int kLargeHeight = 36;
constexpr int kTimeRise = 2;
constexpr int kButtonSize = 18;

}  // namespace

CClock::CClock(CView& parent)
    : CLeafControl(parent),
      date_(AddLabel(contentView(), Align::kCenter, kSmallTextSize)),
      time_(AddLabel(contentView(), Align::kCenter, kLargeTextSize)),
      weekday_(AddLabel(contentView(), Align::kCenter, kSmallTextSize)),
      button_(CButton::AddPart(contentView(), [this] { Activate(); })),
      tick_(view(), 1, [this] { OnTick(); }) {
  for (CLabelWidget* label : {&date_, &time_, &weekday_}) KeepOnOneLine(*label);
  button_.view().SetSize(ScaleX(kButtonSize), ScaleY(kButtonSize));
  button_.view().SetX(ScaleX(kSmallWidth + kLargeWidth));
  SetFocusable(true);
}

void CClock::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  for (const Look look : {Look::kNormal, Look::kFocused, Look::kGrayed}) ShowImage(button_.view(), theme().icon[look]);
  for (CLabelWidget* label : {&date_, &time_, &weekday_}) label->SetFont(theme().font);
  PlaceLabels();
  OnTick();
  date_.SetText(kDateBeforeFirstTick);
}

void CClock::PlaceLabels() {
  const int height = view().height();
  const int small = ScaleY(kSmallHeight);
  const int large = ScaleY(kLargeHeight);
  date_.view().SetSize(ScaleX(kSmallWidth), small);
  date_.view().SetY(height / 4 - small / 2 + ScaleY(kDateDrop));
  weekday_.view().SetSize(ScaleX(kSmallWidth), small);
  weekday_.view().SetY(height - small);
  time_.view().SetSize(ScaleX(kLargeWidth), large);
  time_.view().SetPosition(ScaleX(kSmallWidth), height / 2 - large / 2 - ScaleY(kTimeRise));
}

void CClock::SetState(ControlState state) {
  CLeafControl::SetState(state);
  button_.SetState(state);
}

void CClock::PickStateColours() {
  const Color color = theme().text[hovered() ? Look::kHovered : focused() ? Look::kFocused : Look::kNormal];
  for (CLabelWidget* label : {&date_, &time_, &weekday_}) SetTextColor(*label, color);
}

CView* CClock::GetInnerView() { return &date_.view(); }

void CClock::OnClick(const PointerEvent&) {
  if (operable()) Activate();
}

void CClock::OnPointerEnter(const PointerEvent& event) {
  if (BeginHover(event)) CWidget::OnPointerEnter(event);
}

void CClock::OnPointerLeave(const PointerEvent& event) {
  if (EndHover(event)) CWidget::OnPointerLeave(event);
}

void CClock::OnTick() {
  efi::Time now{};
  if (IsError(Runtime().GetTime(&now, nullptr))) return;
  date_.SetText(FormatDateValue(now));
  time_.SetText(FormatTimeValue(now, ValueTypeCode::kShortTime));
  weekday_.SetText(kClockWeekdayNames[textui::GetDayOfWeek(now)]);
}

}  // namespace zorv::gui
