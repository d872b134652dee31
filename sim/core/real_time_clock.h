// The battery-backed clock and its alarm. It runs with the virtual clock and outlives a boot.
#pragma once

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/duration.h"
#include "uefi/types.h"

namespace zorv::sim {

class RealTimeClock {
 public:
  RealTimeClock() { Set({.year = 2026, .month = 3, .day = 15, .hour = 8, .minute = 30}); }

  efi::Time Now() const;
  void Set(const efi::Time& time);
  // From now on the time stands still, for a test that wants to know it exactly.
  void Freeze(const efi::Time& time);

  Status GetTime(efi::Time* time, void* capabilities);
  Status SetTime(const efi::Time* time);
  Status GetWakeupTime(efi::Boolean* enabled, efi::Boolean* pending, efi::Time* time);
  Status SetWakeupTime(efi::Boolean enable, const efi::Time* time);

  void Save(ByteWriter& out) const { out.Write(Now()).Write(alarm_).U8(alarmEnabled_); }
  Status Load(ByteReader& in);

 private:
  efi::Time setTo_{};
  Duration setAt_{};
  bool frozen_ = false;
  efi::Time alarm_{.year = 2026, .month = 1, .day = 1};
  efi::Boolean alarmEnabled_ = false;
};

}  // namespace zorv::sim
