// The common part of the layouts whose items can be dragged. The dragged item has a home slot, and trades it for a
// neighbour's slot when it passes that neighbour's middle.
#pragma once

#include <vector>

#include "gui/framework/view/layout.h"
#include "gui/framework/view/view.h"

namespace zorv::gui {

class CReorderLayout : public CLayout {
 public:
  void OnChildAdded(CView& child) final;
  // Leaves everything where it is during a drag.
  void Arrange(CView& view) final;

  // Puts the dragged item, if any, into its slot and makes the order of the slots that of the view's children.
  void Drop(CView& view);

  // By their position along an axis; equals keep their order.
  static std::vector<CView*> OrderByPosition(std::vector<CView*> items, Axis axis);

 protected:
  virtual void PlaceItems(CView& view) = 0;
  // The nearest position at which the dragged item is allowed.
  virtual Point Confine(const CView& item, Point home) const = 0;
  virtual Axis exchangeAxis() const = 0;
  // Whether the items lie in several rows.
  virtual bool hasRows() const { return false; }

 private:
  void Follow(CView& item);
  bool ExchangeOnce(const CView& item);

  ViewRef dragged_;
  Point home_;
};

}  // namespace zorv::gui
