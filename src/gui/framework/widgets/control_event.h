// What a control reports to its callback.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <variant>

#include "base/text.h"
#include "engine/control_action.h"
#include "uefi/types.h"

namespace zorv::gui {

struct GuiItemHeader;

// A key that a page or a password box passes on is reported with its action as the code (see KeyEventCode). So Enter
// arrives as kActivated, Backspace as kBackspace and Escape as kClosed, and handlers rely on that.
enum class ControlEventCode : uint32_t {
  kRowFocus = 3,  // No value when the focus enters, kRowLeft when it leaves.
  kActivated = 9,
  kBackspace = 12,
  kClosed = 13,
  kRefreshTick = 23,  // No value, or kPauseRefresh or kResumeRefresh from a date or time field's popup.
  kButtonFocusIn = 26,
  kButtonFocusOut = 27,
  kPointerEntered = 28,
  kPointerLeft = 29,
  kFocusMoved = 30,  // The value is the focused control's user value.
  kEditUpdate = 31,
  kTextLabelClicked = 32,
};

inline constexpr uint64_t kRowLeft = 3;
inline constexpr uint64_t kPauseRefresh = 3001;
inline constexpr uint64_t kResumeRefresh = 3002;

constexpr ControlEventCode KeyEventCode(engine::ControlAction action) { return static_cast<ControlEventCode>(action); }

// The views into texts and lists last for the call only.
using EventValue =
    std::variant<std::monostate, uint64_t, TextView, efi::Time, std::span<const uint16_t>, GuiItemHeader*>;

struct ControlEvent {
  // A callback writes this into `character` to keep a typed character out of a password.
  static constexpr char16_t kRefusedCharacter = 0x2000;

  ControlEventCode code{};
  // The reporting control's user value; may be null.
  GuiItemHeader* item = nullptr;
  EventValue value = {};
  // The key typed into a password box; the callback may replace it.
  char16_t character = 0;
  // Set by the callback to claim a key that a page passed on.
  bool handled = false;

  bool hasValue() const { return value.index() != 0; }
  const uint64_t* number() const { return std::get_if<uint64_t>(&value); }
  const TextView* text() const { return std::get_if<TextView>(&value); }
};

using ControlCallback = std::function<void(ControlEvent&)>;

}  // namespace zorv::gui
