// A panel whose items stay hidden until the pointer touches its top-right corner. It then slides in from the right,
// and out again when the pointer leaves it to the left.
#pragma once

#include "gui/framework/time/animation.h"
#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CBoxLayout;

class CSlideOutPanel : public CControl {
 public:
  explicit CSlideOutPanel(CView& parent);

  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &inner_; }
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnCommand(ControlCommand command) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void BeginSlide(bool in);
  void OnSlideStep(double progress);
  void OnSlideEnded();

  CView& inner_;
  CBoxLayout& layout_;
  CAnimation animation_;
  int homeX_ = 0;
  bool shown_ = false;
};

}  // namespace zorv::gui
