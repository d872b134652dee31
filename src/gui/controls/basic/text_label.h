// Shows one text: a prompt, a title or a value. It can take its height and width from the text, and reports clicks.
#pragma once

#include "gui/controls/basic/leaf_control.h"

namespace zorv::gui {

class CTextLabel : public CLeafControl {
 public:
  explicit CTextLabel(CView& parent);

  CLabelWidget& label() const { return label_; }

  void ApplyProperties(const Style& style) override;
  // No value, or one that cannot be written as text, keeps the text that is there.
  void SetValueData(ValueData value) override;
  void PickStateColours() override;
  CView* GetInnerView() override;

  void OnClick(const PointerEvent& event) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void FitToText();

  CLabelWidget& label_;
  int minimumHeight_ = 0;
};

}  // namespace zorv::gui
