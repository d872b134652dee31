// Calendar arithmetic for the date controls.
#pragma once

#include "uefi/types.h"

namespace zorv::textui {

// By the Gregorian rule. An impossible month has 31 days.
constexpr int DaysInMonth(int year, int month) {
  const bool leapYear = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  if (month == 2) return leapYear ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// 0 for Sunday to 6 for Saturday, by Zeller's congruence. An impossible date still gives a value in that range.
constexpr int GetDayOfWeek(const efi::Time& date) {
  // Counting from March puts the leap day last. The calendar repeats every 400 years, which keeps year 0 positive.
  const bool beforeMarch = date.month < 3;
  const int month = beforeMarch ? date.month + 10 : date.month - 2;
  const int year = date.year + 400 - (beforeMarch ? 1 : 0);
  const int century = year / 100;
  const int inCentury = year % 100;
  return (date.day + (13 * month - 1) / 5 + inCentury + inCentury / 4 + century / 4 + 5 * century) % 7;
}

}  // namespace zorv::textui
