// The rows of a form page, top to bottom in a scrolling viewport that follows the focus.
#pragma once

#include "gui/controls/containers/focus_search.h"
#include "gui/controls/containers/list_container.h"

namespace zorv::gui {

class CBoxLayout;

class CVerticalListContainer : public CListContainer {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CVerticalListContainer"};

  explicit CVerticalListContainer(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  // Scrolls to the end, and makes the last item the one at which the focus will enter, without focusing it.
  void RememberLastItem();

  void ApplyProperties(const Style& style) override;
  bool OnKey(ControlAction action) override;
  void OnCommand(ControlCommand command) override;

 private:
  bool Step(Direction direction);
  CView* ScrollToEnd(Direction direction);
  void PageUp();
  void PageDown();
  void TurnPage(int distance);
  void RevealFocus();
  const CView& RowAround(const CView& control) const;

  CBoxLayout& layout_;
};

}  // namespace zorv::gui
