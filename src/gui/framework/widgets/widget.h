// The delegate of a view: draws its content and receives its input. Made with Create<>(), it lives as long as its view.
#pragma once

#include <memory>
#include <utility>

#include "gui/framework/view/view.h"

namespace zorv::gfx {
class Canvas;
}

namespace zorv::gui {

class CControl;

// The identity of a class that others need to recognise: `static constexpr ClassInfoRecord kClassInfo{"CName"}`.
struct ClassInfoRecord {
  const char* name;
};

class CWidget {
 public:
  // Appends its view to the parent.
  explicit CWidget(CView& parent);
  CWidget(const CWidget&) = delete;
  CWidget& operator=(const CWidget&) = delete;
  virtual ~CWidget();

  CView& view() const { return view_; }

  virtual const ClassInfoRecord* classInfo() const { return nullptr; }
  virtual CControl* asControl() { return nullptr; }

  virtual void Draw(gfx::Canvas& /*canvas*/) {}

  // These hand the event to the parent view.
  virtual void OnLeftDown(const PointerEvent& event);
  virtual void OnLeftUp(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnMiddle(const PointerEvent& event);
  // To the focused widget, when a press that began on another view ends.
  virtual void OnLeftUpElsewhere(const PointerEvent& event);
  // Comes with every move over the view, not only the first.
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  virtual void OnDrag(const PointerEvent& /*event*/) {}

  // False offers the key to the enclosing widgets.
  virtual bool OnKey(ControlAction /*action*/) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}
  virtual void OnCommand(ControlCommand /*command*/) {}
  virtual void OnTick() {}
  // The view gained or lost the focus mark.
  virtual void UpdateMark() {}

  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void LayoutWidth() {}
  virtual void LayoutHeight() {}

  // The view has left the tree; the destructor follows at the end of the pass. Must not change the tree.
  virtual void OnRemoved() {}

 private:
  template <class Widget, class... Arguments>
  friend Widget& Create(CView& parent, Arguments&&... arguments);

  static void HandToView(std::unique_ptr<CWidget> widget);
  void Bubble(PointerAction action, const PointerEvent& event);

  CView& view_;
};

template <class Widget, class... Arguments>
Widget& Create(CView& parent, Arguments&&... arguments) {
  auto widget = std::make_unique<Widget>(parent, std::forward<Arguments>(arguments)...);
  Widget& created = *widget;
  CWidget::HandToView(std::move(widget));
  return created;
}

// The view's delegate if its class info is exactly Widget's. The view may be null.
template <class Widget>
Widget* DelegateAs(const CView* view) {
  CWidget* widget = view ? view->delegate() : nullptr;
  return widget && widget->classInfo() == &Widget::kClassInfo ? static_cast<Widget*>(widget) : nullptr;
}

inline CControl* ControlOf(const CView* view) {
  return view && view->delegate() ? view->delegate()->asControl() : nullptr;
}

}  // namespace zorv::gui
