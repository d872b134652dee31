#include "base/event.h"

#include "base/protocols.h"

namespace zorv {
namespace {

void EFIAPI RunCallback(efi::EventHandle, void* context) {
  // The copy keeps the captures alive when the callback closes its own event.
  const Event::Callback callback = *static_cast<Event::Callback*>(context);
  callback();
}

}  // namespace

Event& Event::operator=(Event&& other) noexcept {
  Close();
  handle_ = std::exchange(other.handle_, nullptr);
  registration_ = std::exchange(other.registration_, nullptr);
  callback_ = std::move(other.callback_);
  return *this;
}

Result<Event> Event::Make(uint32_t type, const Guid* group, Callback callback, efi::Tpl level) {
  Event event;
  efi::EventNotify notify = nullptr;
  if (callback) {
    type |= efi::kEventNotifySignal;
    notify = RunCallback;
    event.callback_ = std::make_unique<Callback>(std::move(callback));
  }
  TRY(group ? Boot().CreateEventEx(type, level, notify, event.callback_.get(), group, &event.handle_)
            : Boot().CreateEvent(type, level, notify, event.callback_.get(), &event.handle_));
  return event;
}

Result<Event> Event::Create(Callback callback, efi::Tpl level) {
  return Make(efi::kEventTimer, nullptr, std::move(callback), level);
}

Result<Event> Event::After(Duration delay, Callback callback, efi::Tpl level) {
  Event event = TRY(Create(std::move(callback), level));
  TRY(event.SetTimer(efi::TimerDelay::kRelative, delay));
  return event;
}

Result<Event> Event::Every(Duration period, Callback callback, efi::Tpl level) {
  Event event = TRY(Create(std::move(callback), level));
  TRY(event.SetTimer(efi::TimerDelay::kPeriodic, period));
  return event;
}

Result<Event> Event::InGroup(const Guid& group, Callback callback, efi::Tpl level) {
  return Make(0, &group, std::move(callback), level);
}

Result<Event> Event::OnProtocol(const Guid& protocol, Callback callback, efi::Tpl level) {
  Event event = TRY(Make(0, nullptr, std::move(callback), level));
  TRY(Boot().RegisterProtocolNotify(&protocol, event.handle_, &event.registration_));
  return event;
}

Status Event::SetTimer(efi::TimerDelay type, Duration time) const {
  return Boot().SetTimer(handle_, type, static_cast<uint64_t>(time.count()));
}

void Event::Signal() const { IgnoreError(Boot().SignalEvent(handle_)); }

bool Event::Check() const { return Boot().CheckEvent(handle_) == Status::kSuccess; }

Handle Event::NextNotifiedHandle() const {
  Handle handle = nullptr;
  size_t size = sizeof(Handle);
  const Status status = Boot().LocateHandle(efi::SearchType::kByRegisterNotify, nullptr, registration_, &size, &handle);
  return IsError(status) ? nullptr : handle;
}

void Event::Close() {
  if (handle_) IgnoreError(Boot().CloseEvent(std::exchange(handle_, nullptr)));
  registration_ = nullptr;
  callback_.reset();
}

efi::Tpl CurrentTpl() {
  const efi::Tpl level = Boot().RaiseTPL(efi::Tpl::kHighLevel);
  Boot().RestoreTPL(level);
  return level;
}

void DropToApplicationTpl() {
  Boot().RaiseTPL(efi::Tpl::kHighLevel);
  Boot().RestoreTPL(efi::Tpl::kApplication);
}

void Stall(Duration time) {
  IgnoreError(Boot().Stall(static_cast<size_t>(std::chrono::ceil<std::chrono::microseconds>(time).count())));
}

void EfiLibNamedEventSignal(const Guid& name) {
  if (const Result<Handle> handle = InstallProtocol(name, nullptr)) {
    IgnoreError(Boot().UninstallProtocolInterface(*handle, &name, nullptr));
  }
}

Status SignalEventGroup(const Guid& group) {
  TRY(Event::InGroup(group, [] {})).Signal();
  return Status::kSuccess;
}

}  // namespace zorv
