// Lets board code replace how a whole class of controls is drawn and handles actions, while setup runs.
#pragma once

#include "base/singleton.h"
#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

template <typename Control>
struct ControlMethods {
  Status (*draw)(Control&) = [](Control& control) { return control.SetupControl::Draw(); };
  Status (*handleAction)(Control&, Action&) = [](Control& control, Action& action) {
    return control.SetupControl::HandleAction(action);
  };
};

template <typename Control>
ControlMethods<Control>& MethodsOf() {
  return Singleton<ControlMethods<Control>>();
}

// Stands between Control and its base class, and sends the two calls through MethodsOf<Control>().
template <typename Control, typename Base>
class Replaceable : public Base {
 public:
  using Base::Base;

  Status Draw() final { return MethodsOf<Control>().draw(static_cast<Control&>(*this)); }
  Status HandleAction(Action& action) final {
    return MethodsOf<Control>().handleAction(static_cast<Control&>(*this), action);
  }
};

}  // namespace zorv::textui
