// Places a view's children side by side, around the floating ones, and starts a new line when the width is used up.
// Hidden children keep their room.
#pragma once

#include <span>

#include "gui/controls/containers/layout_gaps.h"
#include "gui/framework/view/layout.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gui {

class CFlowLayout : public CLayout {
 public:
  // These take effect with the view's next Layout().
  LayoutGaps& gaps() { return gaps_; }
  void SetRightToLeft(bool on) { rightToLeft_ = on; }

  // The height of the children before the first hidden one, with the top margin above and below.
  int extent() const { return extent_; }

  void Arrange(CView& view) override;

 private:
  Rect FindPlace(const CView& view, const CView& child, std::span<const Rect> taken) const;

  LayoutGaps gaps_;
  bool rightToLeft_ = false;
  int extent_ = 0;
};

}  // namespace zorv::gui
