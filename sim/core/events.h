// Events, timers and priority levels on a virtual clock. Time passes only while the firmware waits or polls.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "base/duration.h"
#include "uefi/boot_services.h"

namespace zorv::sim {

class Events {
 public:
  Duration now() const { return now_; }
  efi::Tpl level() const { return level_; }
  size_t openEvents() const { return events_.size(); }
  bool IsOpen(efi::EventHandle event) const { return events_.contains(event); }

  // When the next of the periodic timers of `period` is due, if one is set; so that a test can time what it does to
  // the firmware's own rhythm.
  std::optional<Duration> NextPeriodicDue(Duration period) const;

  // Something that happens outside the firmware, such as a packet arriving. It runs whatever the priority level.
  void After(Duration delay, std::function<void()> action) { actions_.emplace(now_ + delay, std::move(action)); }

  // The firmware has nothing to do for this long, so the test may have its turn.
  void Idle(Duration time);
  // The firmware works for this long.
  void Busy(Duration time) { AdvanceTo(now_ + time); }

  efi::Tpl RaiseTPL(efi::Tpl level);
  void RestoreTPL(efi::Tpl level);
  Status CreateEvent(uint32_t type, efi::Tpl level, efi::EventNotify notify, void* context, efi::EventHandle* event);
  Status CreateEventEx(uint32_t type, efi::Tpl level, efi::EventNotify notify, void* context, const Guid* group,
                       efi::EventHandle* event);
  Status SetTimer(efi::EventHandle event, efi::TimerDelay type, uint64_t time);
  Status WaitForEvent(size_t count, const efi::EventHandle* events, size_t* index);
  Status SignalEvent(efi::EventHandle event);
  Status CloseEvent(efi::EventHandle event);
  Status CheckEvent(efi::EventHandle event);
  Status Stall(size_t microseconds);

 private:
  struct Record {
    uint32_t type;
    efi::Tpl level;
    efi::EventNotify notify;
    void* context;
    std::optional<Guid> group;
    bool signalled = false;
    std::optional<Duration> due;
    Duration period{};
  };

  Record& Find(efi::EventHandle event);
  void MarkSignalled(efi::EventHandle event);
  void RunPending();
  Status Poll(efi::EventHandle event);
  Duration NextDue(Duration limit) const;
  void AdvanceTo(Duration end);

  std::map<efi::EventHandle, Record> events_;
  std::deque<efi::EventHandle> pending_;
  std::multimap<Duration, std::function<void()>> actions_;
  uintptr_t lastHandle_ = 0;
  efi::Tpl level_ = efi::Tpl::kApplication;
  Duration now_{};
};

}  // namespace zorv::sim
