#include "sim/core/real_time_clock.h"

#include "sim/core/events.h"
#include "sim/machine.h"

namespace zorv::sim {
namespace {

using namespace std::chrono;

year_month_day DateOf(const efi::Time& time) { return year{time.year} / time.month / time.day; }

bool IsValid(const efi::Time* time) {
  return time && time->year >= 1900 && time->year <= 9999 && DateOf(*time).ok() && time->hour < 24 &&
         time->minute < 60 && time->second < 60;
}

}  // namespace

efi::Time RealTimeClock::Now() const {
  if (frozen_) return setTo_;
  const auto now = sys_days{DateOf(setTo_)} + hours{setTo_.hour} + minutes{setTo_.minute} + seconds{setTo_.second} +
                   floor<seconds>(The<Events>().now() - setAt_);
  const year_month_day date{floor<days>(now)};
  const hh_mm_ss clock{now - floor<days>(now)};
  return {.year = static_cast<uint16_t>(int{date.year()}),
          .month = static_cast<uint8_t>(unsigned{date.month()}),
          .day = static_cast<uint8_t>(unsigned{date.day()}),
          .hour = static_cast<uint8_t>(clock.hours().count()),
          .minute = static_cast<uint8_t>(clock.minutes().count()),
          .second = static_cast<uint8_t>(clock.seconds().count())};
}

void RealTimeClock::Set(const efi::Time& time) {
  setTo_ = time;
  setAt_ = The<Events>().now();
}

void RealTimeClock::Freeze(const efi::Time& time) {
  Set(time);
  frozen_ = true;
}

Status RealTimeClock::GetTime(efi::Time* time, void*) {
  *time = Now();
  return Status::kSuccess;
}

Status RealTimeClock::SetTime(const efi::Time* time) {
  if (!IsValid(time)) return Status::kInvalidParameter;
  Set(*time);
  return Status::kSuccess;
}

Status RealTimeClock::GetWakeupTime(efi::Boolean* enabled, efi::Boolean* pending, efi::Time* time) {
  *enabled = alarmEnabled_;
  *pending = false;
  *time = alarm_;
  return Status::kSuccess;
}

Status RealTimeClock::SetWakeupTime(efi::Boolean enable, const efi::Time* time) {
  if (enable && !IsValid(time)) return Status::kInvalidParameter;
  if (enable) alarm_ = *time;
  alarmEnabled_ = enable;
  return Status::kSuccess;
}

Status RealTimeClock::Load(ByteReader& in) {
  Set(TRY(in.Read<efi::Time>()));
  alarm_ = TRY(in.Read<efi::Time>());
  alarmEnabled_ = TRY(in.U8());
  return Status::kSuccess;
}

}  // namespace zorv::sim
