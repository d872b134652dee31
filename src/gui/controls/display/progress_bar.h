// A horizontal bar that fills in whole percents. Its value is a ProgressValue, or a bare number out of 100.
#pragma once

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CProgressBar : public CControl {
 public:
  explicit CProgressBar(CView& parent);

  void SetValueData(ValueData value) override;
  CView* GetInnerView() override { return &view(); }

  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  CView& fill_;
  int percent_ = 0;
};

}  // namespace zorv::gui
