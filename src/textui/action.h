// What the text screen's objects react to, and where it comes from.
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "base/event.h"
#include "textui/cells.h"
#include "textui/keys.h"

namespace zorv::textui {

// A key, a mouse event, the passing of time or, once cleared, nothing.
class Action {
 public:
  struct Ticks {
    uint32_t count = 1;
  };

  Action(const efi::KeyRecord& key) : event_(key) {}
  Action(const MouseEvent& mouse) : event_(mouse) {}
  Action(Ticks ticks) : event_(ticks) {}

  // Null for an action of another kind.
  const efi::KeyRecord* key() const { return std::get_if<efi::KeyRecord>(&event_); }
  const MouseEvent* mouse() const { return std::get_if<MouseEvent>(&event_); }
  bool isTick() const { return std::holds_alternative<Ticks>(event_); }

  // What the hooks make of the key or the mouse event.
  ControlAction Meaning() const;
  // ControlAction::kNone for anything but a key.
  ControlAction KeyMeaning() const { return key() ? Meaning() : ControlAction::kNone; }
  bool IsMouseInside(CellRect area) const;

  // Keeps everyone who sees the action later from acting on it.
  void Clear() { event_ = std::monostate{}; }

 private:
  std::variant<std::monostate, efi::KeyRecord, MouseEvent, Ticks> event_;
};

// The input source of a modal loop: the keyboard and a tick every 100 ms.
class ActionObject {
 public:
  static Result<std::unique_ptr<ActionObject>> Create();
  ~ActionObject();

  // While one exists the keys are meant for it, and whoever else watches the keyboard should leave them alone.
  static bool AnyExists();

  // The ticks since the last call, or else a key that arrives within a moment.
  std::optional<Action> GetAction();

 private:
  ActionObject();

  uint32_t ticks_ = 0;
  Event timer_;
};

}  // namespace zorv::textui
