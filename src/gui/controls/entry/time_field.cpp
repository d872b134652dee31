#include "gui/controls/entry/time_field.h"

#include "base/format.h"

namespace zorv::gui {
namespace {

struct TimeColumn {
  uint8_t efi::Time::*field;
  int last;
  TextView format;
};

constexpr TimeColumn kTimeColumns[] = {
    {&efi::Time::hour, 23, u" %02d "},
    {&efi::Time::minute, 59, u" %02d "},
    {&efi::Time::second, 59, u"%02d"},
};

}  // namespace

Text CTimeField::ColumnText(const efi::Time& value, size_t column) const {
  return Format(kTimeColumns[column].format, value.*kTimeColumns[column].field);
}

void CTimeField::Step(efi::Time& value, size_t column, Direction direction) const {
  StepWithin(value.*kTimeColumns[column].field, direction, 0, kTimeColumns[column].last);
}

}  // namespace zorv::gui
