// Shows the date, time and weekday of the real-time clock, and reports a click or Enter.
#pragma once

#include "gui/controls/basic/leaf_control.h"
#include "gui/framework/time/tick_service.h"

namespace zorv::gui {

class CButton;

class CClock : public CLeafControl {
 public:
  explicit CClock(CView& parent);

  void ApplyProperties(const Style& style) override;
  void SetState(ControlState state) override;
  void PickStateColours() override;
  CView* GetInnerView() override;
  void Activate() override { ReportIfAllowed(ControlEventCode::kActivated); }

  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }
  void OnTick() override;

 private:
  void PlaceLabels();

  CLabelWidget& date_;
  CLabelWidget& time_;
  CLabelWidget& weekday_;
  CButton& button_;
  Countdown tick_;
};

}  // namespace zorv::gui
