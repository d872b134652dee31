#include "sim/console/keyboard.h"

#include "base/protocols.h"
#include "sim/core/events.h"
#include "sim/core/service.h"

namespace zorv::sim {
namespace {

constexpr Duration kTypingPause = 30ms;
// What one pass of a loop that polls the keyboard is taken to last.
constexpr Duration kFruitlessPoll = 4ms;

}  // namespace

void Keyboard::Connect() {
  if (input_.WaitForKey) return;
  efi::EventHandle keyWaiting = nullptr;
  IgnoreError(The<Events>().CreateEvent(efi::kEventNotifyWait, efi::Tpl::kNotify, SERVICE(Keyboard, OnWait), nullptr,
                                        &keyWaiting));
  input_ = {SERVICE(Keyboard, Reset), SERVICE(Keyboard, ReadKeyStroke), keyWaiting};
  inputEx_ = {SERVICE(Keyboard, ResetEx), SERVICE(Keyboard, ReadKeyStrokeEx), keyWaiting, SERVICE(Keyboard, SetState)};
  System().consoleInHandle = *InstallProtocol(inputEx_);
  System().conIn = &input_;
  IgnoreError(InstallProtocol(input_, System().consoleInHandle));
}

void Keyboard::Script(std::initializer_list<Key> keys) {
  for (const Key& key : keys) script_.push_back(key.data);
}

void Keyboard::Script(TextView text) {
  for (const char16_t character : text) Script({character});
}

bool Keyboard::HasKey() {
  if (!waiting_.empty()) return true;
  const Duration now = The<Events>().now();
  if (!idleSince_) idleSince_ = now;
  if (script_.empty() || now - *idleSince_ < kTypingPause) return false;
  waiting_.push_back(script_.front());
  script_.pop_front();
  return true;
}

Status Keyboard::Reset(efi::SimpleTextInputProtocol*, efi::Boolean) {
  waiting_.clear();
  return Status::kSuccess;
}

Status Keyboard::ResetEx(efi::SimpleTextInputExProtocol*, efi::Boolean extendedVerification) {
  return Reset(&input_, extendedVerification);
}

Status Keyboard::ReadKeyStroke(efi::SimpleTextInputProtocol*, efi::InputKey* key) {
  efi::KeyData data;
  TRY(ReadKeyStrokeEx(&inputEx_, &data));
  *key = data.key;
  return Status::kSuccess;
}

Status Keyboard::ReadKeyStrokeEx(efi::SimpleTextInputExProtocol*, efi::KeyData* key) {
  if (!HasKey()) {
    // The poll that empties the queue right after a key is part of handling that key, not a wait.
    if (The<Events>().now() == *idleSince_) {
      The<Events>().Busy(1us);
    } else {
      The<Events>().Idle(kFruitlessPoll);
    }
    return Status::kNotReady;
  }
  *key = waiting_.front();
  waiting_.pop_front();
  idleSince_.reset();
  return Status::kSuccess;
}

Status Keyboard::SetState(efi::SimpleTextInputExProtocol*, const uint8_t* toggleState) {
  return toggleState && (*toggleState & efi::kToggleStateValid) ? Status::kSuccess : Status::kUnsupported;
}

void Keyboard::OnWait(efi::EventHandle event, void*) {
  if (HasKey()) IgnoreError(The<Events>().SignalEvent(event));
}

}  // namespace zorv::sim
