// A two-position switch. It reports the value it is asked to take and changes only when that value comes back.
#pragma once

#include "gui/controls/basic/leaf_control.h"

namespace zorv::gui {

class CCheckBox : public CLeafControl {
 public:
  explicit CCheckBox(CView& parent);

  bool on() const { return on_; }

  void ApplyProperties(const Style& style) override;
  void SetValueData(ValueData value) override;
  void PickStateColours() override;
  CView* GetInnerView() override { return &switch_; }
  void Activate() override;

  // Only the half that stands for the other value takes a click: on is left, unless OnAtRight.
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void NameHalves(TextView on, TextView off);

  CView& switch_;
  CLabelWidget& onLabel_;
  CLabelWidget& offLabel_;
  PerLook<ImageRef> onImages_;
  PerLook<ImageRef> offImages_;
  SwitchTexts texts_ = SwitchTexts::kOnOff;
  bool on_ = false;
  bool onAtRight_ = false;
};

}  // namespace zorv::gui
