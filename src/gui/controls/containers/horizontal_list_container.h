// A bar of tabs or shortcuts, left to right in a scrolling viewport that follows the focus.
#pragma once

#include "gui/controls/containers/focus_search.h"
#include "gui/controls/containers/list_container.h"

namespace zorv::gui {

class CBoxLayout;

class CHorizontalListContainer : public CListContainer {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  void ApplyProperties(const Style& style) override;
  bool OnKey(ControlAction action) override;
  void OnCommand(ControlCommand command) override;

 private:
  bool Step(Direction direction);

  CBoxLayout& layout_;
  bool activateOnMove_ = false;
  bool noWrap_ = false;
};

}  // namespace zorv::gui
