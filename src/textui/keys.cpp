#include "textui/keys.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/text.h"

namespace zorv::textui {
namespace {

using efi::ScanCode;

constexpr uint32_t kEitherShift = efi::kLeftShift | efi::kRightShift;
constexpr uint32_t kEitherControl = efi::kLeftControl | efi::kRightControl;
constexpr uint32_t kEitherAlt = efi::kLeftAlt | efi::kRightAlt;
constexpr uint32_t kEitherLogo = efi::kLeftLogo | efi::kRightLogo;

struct KeyAction {
  efi::MessageBoxHotKey key;
  ControlAction action;
};

constexpr KeyAction kKeyActionTable[] = {
    {{.character = efi::kCharEnter}, ControlAction::kSelect},
    {{.character = efi::kCharTab}, ControlAction::kNext},
    {{.character = efi::kCharTab, .shiftState = efi::kShiftStateValid | kEitherShift}, ControlAction::kPrevious},
    {{.character = efi::kCharBackspace}, ControlAction::kBackspace},
    {{.character = u'-'}, ControlAction::kMinus},
    {{.character = u' '}, ControlAction::kSpace},
    {{.character = u'+'}, ControlAction::kPlus},
    {{ScanCode::kLeft}, ControlAction::kLeft},
    {{ScanCode::kRight}, ControlAction::kRight},
    {{ScanCode::kUp}, ControlAction::kUp},
    {{ScanCode::kDown}, ControlAction::kDown},
    {{ScanCode::kEscape}, ControlAction::kAbort},
    {{ScanCode::kPageUp}, ControlAction::kPageUp},
    {{ScanCode::kPageDown}, ControlAction::kPageDown},
    {{.character = u'k'}, ControlAction::kKeyK},
    {{.character = u'm'}, ControlAction::kKeyM},
    {{ScanCode::kHome}, ControlAction::kHome},
    {{ScanCode::kEnd}, ControlAction::kEnd},
};

// False when the firmware does not let us wait, as inside an event's callback.
bool WaitForKey(efi::ConsoleKeyProtocol& keys, Duration timeout) {
  const Result<Event> timer = Event::After(timeout);
  if (!timer) return false;
  efi::EventHandle events[] = {keys.WaitForKey, timer->handle()};
  size_t signalled = 0;
  return !IsError(Boot().WaitForEvent(std::size(events), events, &signalled));
}

}  // namespace

ControlAction MapKeyToAction(const efi::KeyRecord& key) {
  for (const KeyAction& row : kKeyActionTable) {
    if (KeyMatches(key, row.key)) return row.action;
  }
  if (AsciiUpper(key.character) != AsciiLower(key.character)) return ControlAction::kAlpha;
  return IsDigit(key.character) ? ControlAction::kNumeric : ControlAction::kNone;
}

ControlAction MapMouseToAction(const MouseEvent& event) {
  switch (event.code) {
    case kMouseBack:
      return ControlAction::kAbort;
    case kMouseClick:
      return ControlAction::kMouse2;
    case kMouseDoubleClick:
      return ControlAction::kSelect;
    case kMouseDrag:
      return ControlAction::kMouse6;
    case kMouseRelease:
      return ControlAction::kMouse9;
    default:
      return ControlAction::kNone;
  }
}

bool KeyShiftStateMatches(uint32_t actual, uint32_t wanted) {
  for (const uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((wanted & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return ((actual ^ wanted) & ~efi::kShiftStateValid) == 0;
}

bool KeyMatches(const efi::KeyRecord& key, const efi::MessageBoxHotKey& wanted) {
  return key.scanCode == wanted.scanCode && key.character == wanted.character &&
         KeyShiftStateMatches(key.shiftState, wanted.shiftState);
}

bool IsSilentKey(const efi::KeyRecord& key) {
  using enum efi::PhysicalKey;
  return key.physicalKey == kCapsLock || key.physicalKey == kNumLock || key.physicalKey == kScrollLock ||
         (key.scanCode == ScanCode::kNone && key.character == 0);
}

efi::ConsoleKeyProtocol* ConsoleKeys() { return HandleProtocol<efi::ConsoleKeyProtocol>(System().consoleInHandle); }

Result<efi::KeyRecord> ReadKey() {
  efi::ConsoleKeyProtocol* keys = ConsoleKeys();
  if (!keys) return Status::kUnsupported;
  efi::KeyRecord key{};
  TRY(keys->ReadKey(keys, &key));
  if (key.isPartial()) return Status::kNotReady;
  return key;
}

void DiscardWaitingKeys() {
  // Not through ReadKey, which would stop at a modifier and leave the keys behind it.
  efi::ConsoleKeyProtocol* keys = ConsoleKeys();
  efi::KeyRecord key{};
  while (keys && !IsError(keys->ReadKey(keys, &key))) {
  }
}

void DiscardTypedAhead() {
  efi::ConsoleKeyProtocol* keys = ConsoleKeys();
  efi::KeyRecord key{};
  while (keys && !IsError(keys->ReadKey(keys, &key)) && !key.isPartial()) {
  }
}

Result<efi::KeyRecord> ReadKeyWithTimeout(Duration timeout) {
  efi::ConsoleKeyProtocol* keys = ConsoleKeys();
  if (!keys || !WaitForKey(*keys, timeout)) Stall(timeout);
  const efi::KeyRecord key = TRY(ReadKey());
  DiscardWaitingKeys();
  return key;
}

}  // namespace zorv::textui
