// A clickable image that changes with a transition: the new one slides in from the right while the old one fades, or it
// grows in width.
#pragma once

#include "gui/controls/basic/leaf_control.h"
#include "gui/framework/time/animation.h"

namespace zorv::gui {

class CAnimatedImageButton : public CLeafControl {
 public:
  explicit CAnimatedImageButton(CView& parent);

  CView& frontView() const { return front_; }
  CView& backView() const { return back_; }

  void SetGrows(bool on) { grows_ = on; }
  // Ids in the package of the normal Picture. The owner sets both, then starts the transition.
  void SetImage(uint16_t id);
  void SetPreviousImage(uint16_t id);
  // Ends a running transition first.
  void StartTransition();

  void ApplyProperties(const Style& style) override;
  void PickStateColours() override;
  CView* GetInnerView() override { return &view(); }

  void OnClick(const PointerEvent& event) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void OnTransitionStep(double progress);
  void OnTransitionEnded();

  CView& front_;
  CView& back_;
  CAnimation transition_;
  bool grows_ = false;
};

}  // namespace zorv::gui
