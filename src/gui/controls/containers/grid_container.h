// Items in rows that wrap at the container's width. Dragging an item along its row exchanges it with its neighbours.
#pragma once

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CGridLayout;

class CGridContainer : public CControl {
 public:
  explicit CGridContainer(CView& parent);

  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &inner_; }
  void OnLeftUp(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  CView& inner_;
  CGridLayout& layout_;
};

}  // namespace zorv::gui
