#include "gui/controls/entry/date_field.h"

#include <algorithm>

#include "base/format.h"
#include "textui/calendar.h"

namespace zorv::gui {
namespace {

enum : size_t { kDay, kMonth, kYear };

constexpr int kDecember = 12;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

}  // namespace

Text CDateField::ColumnText(const efi::Time& value, size_t column) const {
  if (column == kYear) return Format(u"%04d", value.year);
  return Format(u" %02d ", column == kDay ? value.day : value.month);
}

// A month or year step leaves the day alone, so that passing through February does not lose a 31.
void CDateField::Step(efi::Time& value, size_t column, Direction direction) const {
  if (column == kYear) return StepWithin(value.year, direction, kFirstYear, kLastYear);
  if (column == kMonth) return StepWithin(value.month, direction, 1, kDecember);
  if (direction == Direction::kUp) MakeValid(value);
  StepWithin(value.day, direction, 1, textui::DaysInMonth(value.year, value.month));
}

void CDateField::MakeValid(efi::Time& value) const {
  value.day = static_cast<uint8_t>(std::min<int>(value.day, textui::DaysInMonth(value.year, value.month)));
}

}  // namespace zorv::gui
