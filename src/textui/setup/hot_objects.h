// The keys and screen areas that work on every page.
#pragma once

#include <functional>

#include "textui/control_base.h"
#include "textui/setup/setup_host.h"

namespace zorv::textui {

class HotKeyObject : public EngineObject {
 public:
  explicit HotKeyObject(const HotKey& row) : row_(row) {}

  bool Matches(const Action& action) const { return action.key() && KeyMatches(*action.key(), row_.key); }
  Status HandleAction(Action& action) override;

 private:
  HotKey row_;
};

class HotClickObject : public EngineObject {
 public:
  // Gets the row within the area.
  using Callback = std::function<void(const Action& action, int row)>;

  // Takes the mouse events in its area even without a callback.
  HotClickObject(CellRect area, Callback callback) : area_(area), callback_(std::move(callback)) {}

  Status HandleAction(Action& action) override;

 private:
  CellRect area_;
  Callback callback_;
};

}  // namespace zorv::textui
