// Stacks a tree node's title and its visible child rows, indented past the node's icon.
#pragma once

#include "gui/controls/containers/layout_gaps.h"
#include "gui/framework/view/layout.h"

namespace zorv::gui {

class CTreeLayout : public CLayout {
 public:
  static constexpr int kIndent = 20;

  LayoutGaps& gaps() { return gaps_; }
  int extent() const { return extent_; }

  void Arrange(CView& view) override;

 private:
  LayoutGaps gaps_;
  int extent_ = 0;
};

}  // namespace zorv::gui
