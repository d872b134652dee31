// Weak references, for whatever remembers a view or a widget that it does not contain.
#pragma once

#include <memory>

namespace zorv::gui {

class CView;

// Null from the moment the view, or one of its ancestors, is removed.
class ViewRef {
 public:
  ViewRef() = default;
  ViewRef(CView* view);

  CView* get() const { return cell_ ? *cell_ : nullptr; }
  operator CView*() const { return get(); }
  CView* operator->() const { return get(); }

 private:
  std::shared_ptr<CView*> cell_;
};

template <class Widget>
class WidgetRef {
 public:
  WidgetRef() = default;
  WidgetRef(Widget* widget) : widget_(widget), view_(widget ? &widget->view() : nullptr) {}

  Widget* get() const { return view_.get() ? widget_ : nullptr; }
  operator Widget*() const { return get(); }
  Widget* operator->() const { return get(); }

 private:
  Widget* widget_ = nullptr;
  ViewRef view_;
};

}  // namespace zorv::gui
