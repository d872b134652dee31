/*
 * Shows six number fields for date and time and writes them to the real-time clock. All fields
 * work on one Time: while the clock runs, each tick overwrites it from the firmware, and the first
 * edit stops that so that typed numbers stay. Every store puts the year and day in range before
 * the page is updated. Only the save button leads to SetTime.
 */
#include "gui/pages/dialogs/date_time_page.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/singleton.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/access.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "strings/common.h"
#include "strings/date_time.h"
#include "textui/calendar.h"
#include "themes/date_time.h"

namespace zorv::gui {
namespace {

using namespace themes::date_time;
using efi::Time;

// More years can be typed than the clock can hold; it takes the nearest.
constexpr NumericRangeRecord kTypedYears{1970, 2999, 1};
constexpr uint16_t kFirstYear = 1998;
constexpr uint16_t kLastYear = 2097;

constexpr NumericRangeRecord kMonths{1, 12, 1};
constexpr NumericRangeRecord kHours{0, 23, 1};
constexpr NumericRangeRecord kMinutesOrSeconds{0, 59, 1};

struct DateTimeState {
  Time time{};
  // The page follows the clock until the user starts to type.
  bool clockRunning = false;
};

class DateTimePage {
 public:
  void Open() {
    // Each opening follows the clock again; numbers typed earlier and not saved are overwritten
    // once the read below succeeds.
    state_.clockRunning = true;
    ReadClock();
    page_ = BandDialog(kDateTimeBand, {.onEscape = ShowReturnPage, .onTick = [this] { OnDateTimeTick(); }},
                       {Label(kDateTimeTitle, str::kDateTimeTitle), Label(kHint, str::kDateTimeHint)});
    AppendField({0, 0}, str::kMonth, &Time::month, [] { return kMonths; });
    // Passed as a function, because the last day changes with the month and year in the other
    // fields.
    AppendField({1, 0}, str::kDay, &Time::day, [this] { return NumericRangeRecord{1, lastDay(), 1}; });
    AppendField({2, 0}, str::kYear, &Time::year, [] { return kTypedYears; });
    AppendField({0, 1}, str::kHour, &Time::hour, [] { return kHours; });
    AppendField({1, 1}, str::kMinute, &Time::minute, [] { return kMinutesOrSeconds; });
    AppendField({2, 1}, str::kSecond, &Time::second, [] { return kMinutesOrSeconds; });
    page_->AppendChildNode(Button(kSave, str::kDateTimeSave, [this] { OnDateTimeSave(); }));
    page_->AppendChildNode(Button(kCancel, str::kDateTimeCancel, ShowReturnPage));
    ShowPageNode(page_);
  }

 private:
  // The box refuses a number outside `range`.
  template <typename Number>
  void AppendField(Cell cell, efi::StringId label, Number Time::*field, std::function<NumericRangeRecord()> range) {
    // The year is clamped before the day is checked, as lastDay depends on both year and month. A
    // typed 2999 becomes 2097; with 31 as the day, choosing month 2 of 2026 makes it 28.
    const auto store = [this, field](uint16_t value) {
      state_.time.*field = static_cast<Number>(value);
      if constexpr (std::is_same_v<Number, decltype(Time::year)>)
        state_.time.year = std::clamp(value, kFirstYear, kLastYear);
      state_.time.day = std::min(state_.time.day, lastDay());
      page_->ApplyNodeUpdates();
    };
    if (cell.column > 0)
      page_->AppendChildNode(Label(SeparatorBefore(cell), cell.row == 0 ? str::kDateSeparator : str::kTimeSeparator));
    page_->AppendChildNode(Label(FieldLabel(cell), label));
    // The last action stops the clock; without that, the next tick would overwrite what is being
    // typed.
    page_->AppendChildNode(NumberBox(
        FieldBox(cell), std::move(range), [this, field] { return state_.time.*field; }, store,
        [this] { state_.clockRunning = false; }));
  }

  uint8_t lastDay() const { return static_cast<uint8_t>(textui::DaysInMonth(state_.time.year, state_.time.month)); }

  void ReadClock() {
    Time now{};
    // A failed read keeps the time shown before.
    if (!IsError(Runtime().GetTime(&now, nullptr))) state_.time = now;
  }

  void OnDateTimeTick() {
    if (!state_.clockRunning) return;
    ReadClock();
    page_->ApplyNodeUpdates();
  }

  void OnDateTimeSave() {
    // On failure the fields keep their numbers, as neither the time nor the clock flag is touched
    // here.
    if (!IsError(Runtime().SetTime(&state_.time))) return ShowReturnPage();
    RunMessageBox(str::kError, str::kClockNotSet);
  }

  DateTimeState& state_ = Singleton<DateTimeState>();
  NodePtr page_;
};

}  // namespace

NodePtr ClockButton(const Style& style) {
  const auto open = [](ControlEvent& event) {
    if (event.code == ControlEventCode::kActivated) PerRun<DateTimePage>().Open();
  };
  return ForAdministrator(Node(ControlTypeCode::kClock, style, Bind({.onEvent = open})));
}

}  // namespace zorv::gui
