// One row of a menu tree: a title between an icon that expands it and one that activates it, and below it its child
// rows while it is expanded. The keyboard walks the visible nodes in tree order.
#pragma once

#include "gui/controls/containers/focus_search.h"
#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CLabelWidget;
class CTreeLayout;
class CVerticalListContainer;

class CTreeNodeContainer : public CControl {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CTreeNodeContainer"};

  explicit CTreeNodeContainer(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  bool expanded() const { return expanded_; }
  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }

  void ApplyProperties(const Style& style) override;
  void SetValueData(ValueData value) override;
  // Collapses the node. One that is grayed or suppressed stays hidden when its parent expands.
  void SetState(ControlState state) override;
  CView* GetInnerView() override { return &inner_; }
  void Activate() override;

  void Draw(gfx::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnCommand(ControlCommand command) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  struct Icons {
    uint16_t expanded = 0;
    uint16_t collapsed = 0;
    uint16_t hover = 0;
    uint16_t hot = 0;
  };

  static CTreeNodeContainer* Walkable(const CView* view);
  static CTreeNodeContainer* FirstWalkable(const CView* start, Direction direction);

  void SetExpanded(bool on);
  void DrawIcon(gfx::Canvas& canvas, uint16_t id, Align side) const;
  CTreeNodeContainer* FindEnclosingNode() const;
  CVerticalListContainer* FindEnclosingList() const;
  CTreeNodeContainer* LastNodeBelow();
  CTreeNodeContainer* PreviousNode() const;
  CTreeNodeContainer* NextNode() const;
  CTreeNodeContainer* FocusNeighbour(Direction direction) const;
  void TurnPage(Direction direction);
  void ScrollRowIntoView();
  bool IsFirstRowOfList() const;

  CView& inner_;
  CTreeLayout& layout_;
  CLabelWidget& title_;
  Icons icons_;
  bool expandable_ = false;
  bool expanded_ = false;
  // The pointer is on the right-hand icon.
  bool hot_ = false;
};

}  // namespace zorv::gui
