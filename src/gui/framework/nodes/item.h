// What a node stands for: where its control's value comes from, and what the control's events do.
#pragma once

#include <functional>

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

// The node tree asks all of this at every refresh and gives the control only what has changed.
struct GuiItemHeader {
  virtual ~GuiItemHeader() = default;

  // An item without a value type has no value.
  virtual ValueTypeCode ValueType() const { return ValueTypeCode::kNone; }
  virtual ValueData Value() { return {}; }
  virtual ControlResource Resource() { return {}; }
  virtual ControlState State() { return ControlState::kNormal; }

  // Whether a control of a kind that can be operated takes the keyboard focus.
  virtual bool TakesFocus() const { return true; }

  virtual bool WantsEvents() const { return false; }
  virtual void OnEvent(ControlEvent& /*event*/) {}
  // Its control has taken the keyboard focus, as the page around it reports (see style::ReportFocus).
  virtual void OnFocused() {}

  // Once a second on the page shown, and once when the page is shown. Says whether the page should be refreshed.
  virtual bool OnRefreshTick() { return false; }
  virtual bool OnPageShown() { return false; }
};

// An item made of functions, any of which may be left out.
struct Binding {
  ValueTypeCode type = ValueTypeCode::kNone;
  std::function<ValueData()> value{};
  std::function<ControlResource()> resource{};
  std::function<ControlState()> state{};
  ControlCallback onEvent{};
  std::function<void()> onFocus{};
  bool takesFocus = true;
};

std::shared_ptr<GuiItemHeader> Bind(Binding binding);

}  // namespace zorv::gui
