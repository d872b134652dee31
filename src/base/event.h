// UEFI events, timers and task priority levels as owning objects.
#pragma once

#include <functional>
#include <memory>

#include "base/duration.h"
#include "base/firmware.h"
#include "base/result.h"

namespace zorv {

// Closed when destroyed. A callback may close or destroy its own event.
class Event {
 public:
  using Callback = std::function<void()>;

  Event() = default;
  Event(Event&& other) noexcept { *this = std::move(other); }
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  // Without a callback the event is one to poll or wait for. Each of them can be used as a timer.
  static Result<Event> Create(Callback callback = {}, efi::Tpl level = efi::Tpl::kCallback);
  static Result<Event> After(Duration delay, Callback callback = {}, efi::Tpl level = efi::Tpl::kCallback);
  static Result<Event> Every(Duration period, Callback callback = {}, efi::Tpl level = efi::Tpl::kCallback);
  static Result<Event> InGroup(const Guid& group, Callback callback, efi::Tpl level = efi::Tpl::kCallback);
  // Signalled whenever the protocol is installed; see NextNotifiedHandle.
  static Result<Event> OnProtocol(const Guid& protocol, Callback callback, efi::Tpl level = efi::Tpl::kCallback);

  explicit operator bool() const { return handle_ != nullptr; }
  efi::EventHandle handle() const { return handle_; }

  Status SetTimer(efi::TimerDelay type, Duration time = {}) const;
  void Signal() const;
  // Whether an event without a callback was signalled since the last check.
  bool Check() const;
  // The next handle on which the watched protocol has arrived, or null.
  Handle NextNotifiedHandle() const;
  void Close();

 private:
  static Result<Event> Make(uint32_t type, const Guid* group, Callback callback, efi::Tpl level);

  efi::EventHandle handle_ = nullptr;
  void* registration_ = nullptr;
  std::unique_ptr<Callback> callback_;
};

class [[nodiscard]] RaisedTpl {
 public:
  explicit RaisedTpl(efi::Tpl level) : previous_(Boot().RaiseTPL(level)) {}
  RaisedTpl(const RaisedTpl&) = delete;
  ~RaisedTpl() { Boot().RestoreTPL(previous_); }

 private:
  efi::Tpl previous_;
};

efi::Tpl CurrentTpl();

// Drops to the application level, the only one at which the firmware lets us wait, and returns to the level found.
class [[nodiscard]] LoweredTpl {
 public:
  LoweredTpl() : previous_(Boot().RaiseTPL(efi::Tpl::kHighLevel)) { Boot().RestoreTPL(efi::Tpl::kApplication); }
  LoweredTpl(const LoweredTpl&) = delete;
  ~LoweredTpl() { Boot().RaiseTPL(previous_); }

 private:
  efi::Tpl previous_;
};

// The same for good, for an entry point that takes over the machine.
void DropToApplicationTpl();

void Stall(Duration time);

// Tells other modules that something happened, by installing and at once removing a null interface under `name`.
void EfiLibNamedEventSignal(const Guid& name);

Status SignalEventGroup(const Guid& group);

}  // namespace zorv
