/*
 * Turns the keyboard and a timer into actions for modal loops, and asks the hooks what a key or
 * mouse event means. A shared count of live sources tells others whether such a loop is running.
 */
#include "textui/action.h"

#include "base/singleton.h"
#include "engine/hooks.h"

namespace zorv::textui {
namespace {

constexpr Duration kTickPeriod = 100ms;

struct OpenSources {
  int count = 0;
};

}  // namespace

ControlAction Action::Meaning() const {
  if (key()) return engine::Hooks().mapKeyToAction(*key());
  return mouse() ? engine::Hooks().mapMouseToAction(*mouse()) : ControlAction::kNone;
}

bool Action::IsMouseInside(CellRect area) const {
  return mouse() && area.contains({static_cast<int>(mouse()->column), static_cast<int>(mouse()->row)});
}

Result<std::unique_ptr<ActionObject>> ActionObject::Create() {
  std::unique_ptr<ActionObject> source{new ActionObject};
  // The callback keeps the object's bare address, so the object must stay where it is on the heap.
  // If the timer fails, the destructor takes the count back.
  source->timer_ = TRY(Event::Every(kTickPeriod, [self = source.get()] { ++self->ticks_; }));
  return source;
}

ActionObject::ActionObject() { ++Singleton<OpenSources>().count; }

ActionObject::~ActionObject() { --Singleton<OpenSources>().count; }

bool ActionObject::AnyExists() { return Singleton<OpenSources>().count > 0; }

std::optional<Action> ActionObject::GetAction() {
  // A screen that takes longer than a tick to draw would otherwise never get a key.
  const bool ticked = ticks_ != 0;
  if (const Result<efi::KeyRecord> key = ReadKeyWithTimeout(ticked ? 0ms : 50ms)) return *key;
  // Ticks are handed over together: three that pass during a slow draw come back as one action
  // with count 3.
  if (ticked) return Action::Ticks{std::exchange(ticks_, 0)};
  return std::nullopt;
}

}  // namespace zorv::textui
