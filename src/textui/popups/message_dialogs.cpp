// The dialogs that are built on the message box.
#include <algorithm>

#include "base/singleton.h"
#include "engine/hii/strings.h"
#include "strings/text_screen.h"
#include "textui/popups/dialogs.h"
#include "textui/popups/message_box_popup.h"

namespace zorv::textui {
namespace {

using efi::MessageBoxHotKey;
using efi::MessageBoxType;
using efi::MessageRecord;

struct MessageDialogs {
  // The HII database never gives an id back, so each kind of dialog uses the same two for all its messages.
  MessageRecord plain;
  MessageRecord extended;
  MessageRecord timed;
  MessageRecord progress{.title = str::kProgressTitle, .text = str::kProgressText};

  std::unique_ptr<MessageBoxPopup> timedBox;
  uintptr_t timedBoxSerial = 0;
};

struct ProgressBox {
  explicit ProgressBox(const MessageRecord& message) : popup(message, {.type = MessageBoxType::kProgress}) {}

  Status Draw() {
    popup.SetLegend(legend ? legend.get() : u"");
    return popup.Draw();
  }

  MessageBoxPopup popup;
  PoolPtr<char16_t> legend;
};

MessageDialogs& Dialogs() { return Singleton<MessageDialogs>(); }

TextView OrEmpty(const char16_t* text) { return text ? text : u""; }

const MessageRecord& Store(MessageRecord& record, const char16_t* title, const char16_t* text) {
  record.strings = engine::kEngineStrings;
  record.title = engine::NewHiiStringAllLanguages(record.strings, record.title, OrEmpty(title));
  record.text = engine::NewHiiStringAllLanguages(record.strings, record.text, OrEmpty(text));
  return record;
}

void HandOver(const efi::KeyRecord& key, MessageBoxHotKey* out) {
  if (out) *out = {key.scanCode, key.character, key.shiftState};
}

// Ends when the box has an answer, or with the key that `endsBox` accepts.
template <typename KeyTest>
std::optional<efi::KeyRecord> RunMessageBoxLoop(MessageBoxPopup& box, ActionObject& input, KeyTest endsBox) {
  while (!box.answer()) {
    IgnoreError(box.Draw());
    std::optional<Action> action = input.GetAction();
    if (!action) continue;
    IgnoreError(box.HandleAction(*action));
    if (action->key() && endsBox(*action->key())) return *action->key();
  }
  return std::nullopt;
}

// The event is a bare one, because the caller has it too and may close it first. The timer of a box that a later one
// has replaced leaves that one alone.
void EFIAPI CloseTimedBox(efi::EventHandle event, void* serial) {
  if (reinterpret_cast<uintptr_t>(serial) == Dialogs().timedBoxSerial) Dialogs().timedBox.reset();
  IgnoreError(Boot().CloseEvent(event));
}

Result<efi::EventHandle> StartTimedBoxTimer(uint64_t seconds) {
  constexpr uint64_t kUnitsPerSecond = Duration{1s}.count();
  efi::EventHandle event = nullptr;
  TRY(Boot().CreateEvent(efi::kEventTimer | efi::kEventNotifySignal, efi::Tpl::kCallback, CloseTimedBox,
                         reinterpret_cast<void*>(Dialogs().timedBoxSerial), &event));
  const uint64_t delay = std::min<uint64_t>(seconds, UINT32_MAX) * kUnitsPerSecond;
  if (const Status status = Boot().SetTimer(event, efi::TimerDelay::kRelative, delay); IsError(status)) {
    IgnoreError(Boot().CloseEvent(event));
    return status;
  }
  return event;
}

Status OpenProgressBox(const char16_t* title, const char16_t* text, char16_t* legend, void*& handle) {
  auto box = std::make_unique<ProgressBox>(Store(Dialogs().progress, title, text));
  box->legend.reset(legend);
  TRY(box->Draw());
  handle = box.release();
  return Status::kSuccess;
}

Status UpdateProgressBox(ProgressBox& box, const char16_t* text, size_t percent, MessageBoxHotKey* key) {
  box.popup.SetProgress(percent);
  if (text) {
    engine::NewHiiStringAllLanguages(engine::kEngineStrings, str::kProgressText, text);
    box.popup.SetText(text);
  }
  TRY(box.Draw());
  if (const Result<efi::KeyRecord> pressed = ReadKeyWithTimeout()) HandOver(*pressed, key);
  return Status::kSuccess;
}

}  // namespace

Result<uint8_t> RunTextMessageBox(const MessageRecord& message, MessageBoxType type) {
  const auto input = TRY(ActionObject::Create());
  MessageBoxPopup box{message, {.type = type}};
  RunMessageBoxLoop(box, *input, [](const efi::KeyRecord&) { return false; });
  return *box.answer();
}

Status ShowTextMessageBox(const char16_t* title, const char16_t* text, MessageBoxType type, uint8_t* answer) {
  const uint8_t given = TRY(RunTextMessageBox(Store(Dialogs().plain, title, text), type));
  if (answer) *answer = given;
  return Status::kSuccess;
}

Status ShowTextTimedMessageBox(const char16_t* title, const char16_t* text, uint64_t seconds, efi::EventHandle* timer) {
  return OpenTimedMessageBox(Store(Dialogs().timed, title, text), seconds, timer);
}

Status OpenTimedMessageBox(const MessageRecord& message, uint64_t seconds, efi::EventHandle* timer) {
  MessageDialogs& dialogs = Dialogs();
  ++dialogs.timedBoxSerial;
  dialogs.timedBox.reset();
  auto box = std::make_unique<MessageBoxPopup>(message);
  TRY(box->Draw());
  if (seconds != 0) {
    const efi::EventHandle event = TRY(StartTimedBoxTimer(seconds));
    if (timer) *timer = event;
  }
  dialogs.timedBox = std::move(box);
  return Status::kSuccess;
}

Status ShowTextMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* legend, uint32_t style,
                            MessageBoxType type, const efi::StringId* buttons, uint16_t buttonCount,
                            const MessageBoxHotKey* hotKeys, uint16_t hotKeyCount, uint8_t* answer,
                            MessageBoxHotKey* key) {
  if (!System().conIn) return Status::kNotReady;
  const bool custom = efi::ButtonsOf(type) == MessageBoxType::kCustom;
  if (!title || !text || (custom && buttonCount == 0) || (buttonCount != 0 && !buttons) ||
      (hotKeyCount != 0 && !hotKeys)) {
    return Status::kInvalidParameter;
  }
  if (custom && buttonCount > efi::kMaxMessageBoxButtons) return Status::kUnsupported;

  const auto input = TRY(ActionObject::Create());
  MessageBoxPopup box{Store(Dialogs().extended, title, text),
                      {.type = type,
                       .style = efi::MessageBoxStyle{style & ~efi::kClearScreenFirst},
                       .legend = OrEmpty(legend),
                       .buttons = {buttons, buttonCount}}};
  if (style & efi::kClearScreenFirst) ClearScreen();

  const auto endingKey = RunMessageBoxLoop(box, *input, [&](const efi::KeyRecord& pressed) {
    if (hotKeyCount == 0) return efi::ButtonsOf(type) == MessageBoxType::kNoButtons;
    return std::any_of(hotKeys, hotKeys + hotKeyCount, [&](const auto& hotKey) { return KeyMatches(pressed, hotKey); });
  });
  if (endingKey) {
    HandOver(*endingKey, key);
  } else if (answer) {
    *answer = *box.answer();
  }
  return Status::kSuccess;
}

Status ShowTextProgressBox(efi::ProgressPhase phase, const char16_t* title, const char16_t* text, char16_t* legend,
                           size_t percent, void** box, MessageBoxHotKey* key) {
  switch (phase) {
    case efi::ProgressPhase::kOpen:
      return box ? OpenProgressBox(title, text, legend, *box) : Status::kInvalidParameter;
    case efi::ProgressPhase::kUpdate:
      if (!box || !*box) return Status::kUnsupported;
      return UpdateProgressBox(*static_cast<ProgressBox*>(*box), text, percent, key);
    case efi::ProgressPhase::kClose:
      if (!box || !*box) return Status::kUnsupported;
      delete static_cast<ProgressBox*>(std::exchange(*box, nullptr));
      break;
  }
  return Status::kSuccess;
}

}  // namespace zorv::textui
