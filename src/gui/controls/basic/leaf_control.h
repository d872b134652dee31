// The base of the controls that have no children in the node tree. It starts in the palette's colours and picks its
// look anew after every change of state, hover or focus.
#pragma once

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CLabelWidget;

class CLeafControl : public CControl {
 public:
  explicit CLeafControl(CView& parent);

  void ApplyProperties(const Style& style) override;
  void SetState(ControlState state) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 protected:
  static constexpr int kDefaultTextSize = 20;

  // The size is for the design screen.
  static CLabelWidget& AddLabel(CView& parent, Align alignment, int textSize = kDefaultTextSize);
  static void KeepOnOneLine(CLabelWidget& label);
  // A colour of 0 changes nothing.
  static void SetTextColor(CLabelWidget& label, Color color);
  // An empty image changes nothing.
  static void ShowImage(CView& view, ImageRef image);

  // These answer whether the control takes part, and have picked the look if so.
  bool BeginHover(const PointerEvent& event);
  bool EndHover(const PointerEvent& event);

  // Enter activates the control; other keys navigate.
  bool ActivateOnEnter(ControlAction action);
  void ReportIfAllowed(ControlEventCode code, EventValue value = {});
  // The values are part of the contract with the pages' items.
  void ReportPointerEntered() { ReportIfAllowed(ControlEventCode::kPointerEntered, uint64_t{0}); }
  void ReportPointerLeft() { ReportIfAllowed(ControlEventCode::kPointerLeft, uint64_t{1}); }

  // For the controls that hold a value in a rounded box.
  void UseFieldFrame();
  // The theme's font and text size, as far as it has them.
  void ApplyFont(CLabelWidget& label) const;
  // The normal look always sets the background; the others only when they have one.
  void PickBackground(Look look);
  // Gives a part the content view's width or height, unless it sizes itself.
  void StretchWidth(CView& part) const;
  void StretchHeight(CView& part) const;
};

}  // namespace zorv::gui
