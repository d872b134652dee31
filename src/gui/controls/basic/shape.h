// The separator of pages and dialogs: a line two pixels thick, just below the control's middle.
#pragma once

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CShape : public CControl {
 public:
  explicit CShape(CView& parent);

  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &line_; }

  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  CView& line_;
};

}  // namespace zorv::gui
