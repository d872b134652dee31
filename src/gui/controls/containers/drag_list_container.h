// A scrolling row or column of items that the user reorders by dragging, or with + (towards the start) and -. After
// every move it reports the items' ids in their new order.
#pragma once

#include <span>

#include "gui/controls/containers/focus_search.h"
#include "gui/controls/containers/list_container.h"

namespace zorv::gui {

class CDragListLayout;

class CDragListContainer : public CListContainer {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CDragListContainer"};

  explicit CDragListContainer(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  // Takes an IdList with one id for each item, first to last. An item keeps the id it got first, wherever it is dragged
  // and however often the value is refreshed.
  void SetValueData(ValueData value) override;
  // For items that have been given new meanings.
  void AssignIds(std::span<const uint16_t> ids);
  // Places the items again and scrolls back to the start.
  void Relayout();

  void ApplyProperties(const Style& style) override;
  void OnLeftUp(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnCommand(ControlCommand command) override;
  void LayoutWidth() override { FitViews(); }
  void LayoutHeight() override { FitViews(); }

 private:
  void FitViews();
  void DealIds(std::span<const uint16_t> ids, bool replace);
  void Step(Direction direction);
  bool MoveFocusedItem(Direction direction);
  void RevealItem(const CView& item);
  void ReportOrder();

  CDragListLayout& layout_;
  Axis axis_ = Axis::kVertical;
  int crossExtra_ = 0;
};

}  // namespace zorv::gui
