// A clipping viewport over a content view that can be dragged and flung, with a thin thumb for vertical content.
#pragma once

#include "gui/framework/input/drag_tracker.h"
#include "gui/framework/widgets/widget.h"

namespace zorv::gui {

class CScrollView : public CWidget {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CScrollView"};

  // A horizontal one can be dragged along both axes.
  CScrollView(CView& parent, Axis axis);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  // A child of the viewport, which is view().
  CView& content() const { return content_; }
  // A vertical scroll view has one from the start.
  void SetHasThumb(bool on) { hasThumb_ = on; }
  // Before the owner scrolls the content itself.
  void StopFling() { tracker_.StopFling(); }

  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  void OnCommand(ControlCommand command) override;
  void LayoutWidth() override { UpdateLimits(); }
  void LayoutHeight() override { UpdateLimits(); }

 private:
  void UpdateLimits();
  void UpdateThumb();
  void KeepContentInSight();

  bool hasThumb_;
  CView& content_;
  CView& thumb_;
  CDragTracker tracker_;
};

}  // namespace zorv::gui
