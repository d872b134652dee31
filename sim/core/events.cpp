/*
 * Runs the firmware's events on a virtual clock that moves only in AdvanceTo, reached through Idle
 * and Busy. AdvanceTo stops at each due time, runs the outside actions, marks expired timers as
 * signalled and lets RunPending call the notification functions. Events wait in pending_ until the
 * priority level is below their own, which is why RestoreTPL runs the queue too. A notification
 * function may call back into this class, so time can pass and events can close inside RunPending.
 */
#include "sim/core/events.h"

#include "sim/core/processor.h"
#include "sim/machine.h"

namespace zorv::sim {
namespace {

// The period of the firmware's timer interrupt.
constexpr Duration kTick = 10ms;
// What one unsuccessful CheckEvent costs, so that a polling loop moves the clock and reaches its
// timers.
constexpr Duration kFruitlessCheck = 100us;

}  // namespace

Events::Record& Events::Find(efi::EventHandle event) {
  const auto found = events_.find(event);
  if (found == events_.end()) Fatal("using an event that is not open");
  return found->second;
}

efi::Tpl Events::RaiseTPL(efi::Tpl level) {
  if (level < level_) Fatal("RaiseTPL to a lower level");
  return std::exchange(level_, level);
}

void Events::RestoreTPL(efi::Tpl level) {
  if (level > level_) Fatal("RestoreTPL to a higher level");
  level_ = level;
  RunPending();
}

Status Events::CreateEvent(uint32_t type, efi::Tpl level, efi::EventNotify notify, void* context,
                           efi::EventHandle* event) {
  return CreateEventEx(type, level, notify, context, nullptr, event);
}

Status Events::CreateEventEx(uint32_t type, efi::Tpl level, efi::EventNotify notify, void* context, const Guid* group,
                             efi::EventHandle* event) {
  const bool notifies = (type & (efi::kEventNotifySignal | efi::kEventNotifyWait)) != 0;
  if (!event || (notifies && (!notify || (level != efi::Tpl::kCallback && level != efi::Tpl::kNotify)))) {
    return Status::kInvalidParameter;
  }
  *event = reinterpret_cast<efi::EventHandle>(++lastHandle_);
  events_[*event] = {type, level, notify, context, group ? std::optional{*group} : std::nullopt};
  return Status::kSuccess;
}

Status Events::SetTimer(efi::EventHandle event, efi::TimerDelay type, uint64_t time) {
  if (!event || !(Find(event).type & efi::kEventTimer)) return Status::kInvalidParameter;
  Record& record = Find(event);
  // A time of 0 stands for one tick, 10ms, which is then also the period of a periodic timer.
  const Duration delay = time == 0 ? kTick : Duration{time};
  record.due = type == efi::TimerDelay::kCancel ? std::nullopt : std::optional{now_ + delay};
  record.period = type == efi::TimerDelay::kPeriodic ? delay : Duration{};
  return Status::kSuccess;
}

void Events::MarkSignalled(efi::EventHandle event) {
  Record& record = Find(event);
  // An event that is already signalled is not queued again, so signalling it twice before it runs
  // gives one call.
  if (!std::exchange(record.signalled, true) && (record.type & efi::kEventNotifySignal)) pending_.push_back(event);
}

Status Events::SignalEvent(efi::EventHandle event) {
  if (!event) return Status::kInvalidParameter;
  MarkSignalled(event);
  if (const std::optional<Guid> group = Find(event).group) {
    for (const auto& [other, record] : events_) {
      // The whole group is marked before RunPending starts, since a notification may close events
      // and so upset the loop over events_.
      if (record.group == group) MarkSignalled(other);
    }
  }
  RunPending();
  return Status::kSuccess;
}

void Events::RunPending() {
  while (!pending_.empty()) {
    // max_element gives the first of equals, so events of one level run in the order in which they
    // were queued.
    const auto next = std::max_element(pending_.begin(), pending_.end(),
                                       [this](auto a, auto b) { return Find(a).level < Find(b).level; });
    const efi::EventHandle event = *next;
    Record& record = Find(event);
    if (record.level <= level_) return;
    pending_.erase(next);
    // Cleared before the call, so that the function can signal its own event again and have it
    // queued anew.
    if (record.type & efi::kEventNotifySignal) record.signalled = false;
    const efi::Tpl interrupted = std::exchange(level_, record.level);
    record.notify(event, record.context);
    level_ = interrupted;
  }
}

Status Events::CloseEvent(efi::EventHandle event) {
  if (!event) return Status::kInvalidParameter;
  if (events_.erase(event) == 0) Fatal("closing an event that is not open");
  std::erase(pending_, event);
  return Status::kSuccess;
}

Status Events::Poll(efi::EventHandle event) {
  if (!event || (Find(event).type & efi::kEventNotifySignal)) return Status::kInvalidParameter;
  if (!Find(event).signalled && (Find(event).type & efi::kEventNotifyWait)) {
    // Keeps the event in the queue once at most, however often it is polled while the level is too
    // high to run it.
    std::erase(pending_, event);
    pending_.push_back(event);
    RunPending();
  }
  return std::exchange(Find(event).signalled, false) ? Status::kSuccess : Status::kNotReady;
}

Status Events::CheckEvent(efi::EventHandle event) {
  const Status status = Poll(event);
  if (status == Status::kNotReady && level_ == efi::Tpl::kApplication) Idle(kFruitlessCheck);
  if (status == Status::kNotReady && level_ != efi::Tpl::kApplication) Busy(kFruitlessCheck);
  return status;
}

Status Events::WaitForEvent(size_t count, const efi::EventHandle* events, size_t* index) {
  if (level_ != efi::Tpl::kApplication) return Status::kUnsupported;
  if (count == 0 || !events || !index) return Status::kInvalidParameter;
  for (;; Idle(NextDue(now_ + kTick) - now_)) {
    for (*index = 0; *index < count; ++*index) {
      // An event that cannot be waited for ends the wait too, with *index telling which it was.
      if (const Status status = Poll(events[*index]); status != Status::kNotReady) return status;
    }
  }
}

Status Events::Stall(size_t microseconds) {
  Idle(std::chrono::microseconds{microseconds});
  return Status::kSuccess;
}

std::optional<Duration> Events::NextPeriodicDue(Duration period) const {
  std::optional<Duration> next;
  for (const auto& [event, record] : events_) {
    if (record.period == period && record.due && (!next || *record.due < *next)) next = record.due;
  }
  return next;
}

Duration Events::NextDue(Duration limit) const {
  if (!actions_.empty()) limit = std::min(limit, actions_.begin()->first);
  for (const auto& [event, record] : events_) limit = std::min(limit, record.due.value_or(limit));
  // Something overdue counts as due now, because the clock must not go back.
  return std::max(limit, now_);
}

void Events::AdvanceTo(Duration end) {
  do {
    now_ = NextDue(end);
    while (!actions_.empty() && actions_.begin()->first <= now_) actions_.extract(actions_.begin()).mapped()();
    for (auto& [event, record] : events_) {
      if (!record.due || *record.due > now_) continue;
      // Counted from now_, so a periodic timer that is overdue by several periods fires once and
      // does not catch up.
      record.due = record.period == Duration{} ? std::nullopt : std::optional{now_ + record.period};
      MarkSignalled(event);
    }
    // A notification may itself stall beyond `end`. The loop then stops, as the clock has already
    // passed it.
    RunPending();
  } while (now_ < end);
  The<Processor>().CheckWatchdog();
}

void Events::Idle(Duration time) {
  const Duration end = now_ + time;
  do {
    // Cut into ticks so that OnIdle gets regular turns: 25ms from 0 goes to 10, 20 and 25ms, with
    // OnIdle called after each.
    AdvanceTo(std::min(end, now_ + kTick));
    The<Processor>().OnIdle();
  } while (now_ < end);
}

}  // namespace zorv::sim
