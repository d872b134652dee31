// What a view asks to place its children.
#pragma once

namespace zorv::gui {

class CView;

class CLayout {
 public:
  virtual ~CLayout() = default;

  // Never re-entered for one view, though moving a child asks the parent for a layout.
  virtual void Arrange(CView& view) = 0;
  // Told of every widget created in the view. An arrangement follows.
  virtual void OnChildAdded(CView& /*child*/) {}
};

}  // namespace zorv::gui
