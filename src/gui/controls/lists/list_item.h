// A text label made into a row: of a list box, or standing alone.
#pragma once

#include <functional>

#include "gui/controls/basic/text_label.h"

namespace zorv::gui {

class CListItem : public CTextLabel {
 public:
  // As wide as its parent.
  explicit CListItem(CView& parent);

  void SetClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }
  // The focused look alone: the keyboard focus stays with the list.
  void SetHighlighted(bool on);

  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return nullptr; }
  void Activate() override;

  void OnClick(const PointerEvent&) override { Activate(); }

 private:
  std::function<void()> clickHandler_;
};

// A row that takes the focus itself and reports its activation.
class CSelectableItem : public CListItem {
 public:
  explicit CSelectableItem(CView& parent);

  bool OnKey(ControlAction action) override;
};

}  // namespace zorv::gui
