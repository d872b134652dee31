// A focusable text with a remove mark at its right end, as in the list of favourites.
#pragma once

#include "gui/controls/basic/button_base.h"

namespace zorv::gui {

class CTextIconItem : public CButtonBase {
 public:
  // The values reported with kActivated.
  static constexpr uint64_t kRemove = 0;  // A click on the mark, or Delete.
  static constexpr uint64_t kOpen = 3;    // A middle click elsewhere, or F4.

  explicit CTextIconItem(CView& parent);

  CView& marker() const { return marker_; }

  void ApplyProperties(const Style& style) override;
  void SetValueData(ValueData value) override;
  void PickStateColours() override;
  void Activate() override;

  void OnClick(const PointerEvent& event) override;
  void OnMiddle(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusOut() override;

 private:
  bool InClickZone(const PointerEvent& event) const;
  bool OverMarker(const PointerEvent& event) const;

  CView& marker_;
  uint16_t markerId_ = 0;
  uint16_t zoneMarkerId_ = 0;
  bool overMarker_ = false;
};

}  // namespace zorv::gui
