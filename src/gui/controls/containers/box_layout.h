// Stacks a view's children along one axis, leaving no gap for hidden or floating ones.
#pragma once

#include "gui/framework/view/layout.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gui {

class CBoxLayout : public CLayout {
 public:
  explicit CBoxLayout(Axis axis) : axis_(axis) {}

  // These take effect with the view's next Layout().
  void SetAxis(Axis axis) { axis_ = axis; }
  void SetSpacing(int startOffset, int spacing);

  void Arrange(CView& view) override;

 private:
  Axis axis_;
  int startOffset_ = 0;
  int spacing_ = 0;
};

}  // namespace zorv::gui
