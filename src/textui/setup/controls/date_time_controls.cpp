#include "textui/setup/controls/date_time_controls.h"

#include "base/format.h"
#include "engine/hii/strings.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "strings/common.h"
#include "textui/calendar.h"
#include "textui/drawing.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

constexpr efi::StringId kWeekdayNames[] = {str::kSunday,   str::kMonday, str::kTuesday, str::kWednesday,
                                           str::kThursday, str::kFriday, str::kSaturday};
constexpr uint8_t kShortestMonth = 28;
constexpr uint8_t kStorageFlags = 0x30;

// As opposed to in the clock or in its alarm.
bool IsKeptInVariable(const engine::ControlRecord& control) {
  return (control.question.U8(engine::field::kKindFlags) & kStorageFlags) == 0;
}

}  // namespace

void DateTimeControl::SetFocus(bool focused) {
  SetupControl::SetFocus(focused);
  field_ = 0;
}

Status DateTimeControl::Edit(ControlAction meaning, const Action& action) {
  if (meaning == ControlAction::kAbort) return CancelEdit();
  if (meaning == ControlAction::kNumeric) return TypeDigit(action.key()->character);

  // A value that the store refuses leaves the old one, and the key still does its work.
  if (editing()) IgnoreError(Commit());
  switch (meaning) {
    case ControlAction::kNext:
    case ControlAction::kSelect:
    case ControlAction::kPrevious:
      SelectNeighbourField(meaning == ControlAction::kPrevious ? -1 : 1);
      return Status::kSuccess;
    case ControlAction::kPlus:
    case ControlAction::kMinus:
      return StepField(meaning == ControlAction::kPlus ? 1 : -1);
    default:
      return Status::kUnsupported;
  }
}

void DateTimeControl::SelectNeighbourField(int direction) { field_ = (field_ + kFieldCount + direction) % kFieldCount; }

Status DateTimeControl::StepField(int direction) {
  const efi::Time time = TRY(engine::ReadRtcDateTime(record()));
  const Field field = FieldAt(field_);
  Values values = Split(time);
  int& value = values[field_];
  value += direction;
  if (value > field.maximum) value = field.minimum;
  if (value < field.minimum) value = field.maximum;
  TRY(WriteStepped(Merged(time, values), direction));
  return StartEdit();
}

Status DateTimeControl::TypeDigit(char16_t digit) {
  if (!editing()) TRY(StartEdit());
  typed_ = typed_.substr(1) + digit;
  return Draw();
}

Status DateTimeControl::CancelEdit() {
  if (!editing()) return Status::kUnsupported;
  SetEditing(false);
  return Status::kSuccess;
}

Status DateTimeControl::WriteStepped(efi::Time time, int) const { return engine::WriteRtcDateTime(record(), time); }

void DateTimeControl::DrawContent() {
  DrawPrompt();
  const Result<efi::Time> time = engine::ReadRtcDateTime(record());
  if (!time) return;

  // During an edit the frame does not clear the row, and the next weekday's name may be shorter.
  const CellRect value = valueArea();
  DrawRepeated(value.column, value.row, u' ', value.width, colors());
  int column = value.column;
  const auto put = [&](TextView text, Attribute attribute) {
    DrawString(column, value.row, text, attribute);
    column += TextWidth(text);
  };
  put(Opening(*time), Unfocused(foreground()));
  for (int index = 0; index < kFieldCount; ++index) {
    const bool selected = focused() && index == field_;
    put(selected && editing() ? typed_ : FieldText(*time, index), selected ? ValueColors() : Unfocused(foreground()));
    put(Text{index + 1 < kFieldCount ? Separator() : u']'}, Unfocused(foreground()));
  }
}

Status DateTimeControl::OnInput(Action& action) {
  if (!focused() || (!action.key() && !IsSelection(action))) return Status::kUnsupported;
  return Edit(action.Meaning(), action);
}

Text DateTimeControl::FieldText(const efi::Time& time, int index) const {
  return Format(u"%0*d", FieldAt(index).digits, Split(time)[index]);
}

Status DateTimeControl::StartEdit() {
  typed_ = FieldText(TRY(engine::ReadRtcDateTime(record())), field_);
  SetEditing(true);
  return Status::kSuccess;
}

Status DateTimeControl::Commit() {
  SetEditing(false);
  const efi::Time time = TRY(engine::ReadRtcDateTime(record()));
  Values values = Split(time);
  values[field_] = WideStrToInt(typed_);
  engine::SaveQuestionOldValue(&record());
  TRY(engine::WriteRtcDateTime(record(), Merged(time, values)));
  return record().interactive && IsKeptInVariable(record()) ? engine::QuestionValueChanged(record()) : Status::kSuccess;
}

DateTimeControl::Field DateControl::FieldAt(int index) const {
  static constexpr Field kFields[kFieldCount] = {{1, 12, 2}, {1, 31, 2}, {0, 9999, 4}};
  return kFields[index];
}

efi::Time DateControl::Merged(efi::Time time, Values values) const {
  time.month = static_cast<uint8_t>(values[0]);
  time.day = static_cast<uint8_t>(values[1]);
  time.year = static_cast<uint16_t>(values[2]);
  return time;
}

Text DateControl::Opening(const efi::Time& time) const {
  return u'[' + engine::EngineText(kWeekdayNames[GetDayOfWeek(time)]) + u' ';
}

// The store says which dates exist: a step down settles on the month's last day, and a step up on its first.
// A year that the store refuses leaves the date as it was, day included.
Status DateControl::WriteStepped(efi::Time time, int direction) const {
  Status status = engine::WriteRtcDateTime(record(), time);
  while (IsError(status) && time.day > (direction < 0 ? kShortestMonth : 1)) {
    time.day = direction < 0 ? time.day - 1 : 1;
    status = engine::WriteRtcDateTime(record(), time);
  }
  return status;
}

DateTimeControl::Field TimeControl::FieldAt(int index) const {
  static constexpr Field kFields[kFieldCount] = {{0, 23, 2}, {0, 59, 2}, {0, 59, 2}};
  return kFields[index];
}

efi::Time TimeControl::Merged(efi::Time time, Values values) const {
  time.hour = static_cast<uint8_t>(values[0]);
  time.minute = static_cast<uint8_t>(values[1]);
  time.second = static_cast<uint8_t>(values[2]);
  return time;
}

}  // namespace zorv::textui
