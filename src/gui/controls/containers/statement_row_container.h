// One line of a form: a prompt and a value side by side, over a bar that lights up while one of them has the focus or
// the pointer. It reports when the focus enters and leaves.
#pragma once

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CFlowLayout;

class CStatementRowContainer : public CControl {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CStatementRowContainer"};

  explicit CStatementRowContainer(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &inner_; }
  bool OnKey(ControlAction /*action*/) override { return false; }
  void OnCommand(ControlCommand command) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void OnFocusWithin(bool entered);
  void Highlight(bool hovered);

  CView& bar_;
  CView& inner_;
  CFlowLayout& layout_;
  RowMode mode_ = RowMode::kPlain;
  bool focusWithin_ = false;
};

}  // namespace zorv::gui
