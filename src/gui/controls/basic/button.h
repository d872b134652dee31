// A clickable text with an optional icon. Other controls use it for their arrows and other small parts.
#pragma once

#include "gui/controls/basic/button_base.h"

namespace zorv::gui {

class CButton : public CButtonBase {
 public:
  explicit CButton(CView& parent) : CButtonBase(parent) {}

  // For a button that is a part of another control.
  static CButton& AddPart(CView& parent, std::function<void()> onActivated);

  void ApplyProperties(const Style& style) override;
  void Activate() override;

  void OnLeftDown(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  bool activateOnFocus_ = false;
  bool reportWhenNotFocusable_ = false;
  bool reportHover_ = false;
};

}  // namespace zorv::gui
