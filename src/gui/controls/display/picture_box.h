// Controls that show artwork: a plain picture, one with a text on it, and a button that is only a picture.
#pragma once

#include "gui/controls/basic/leaf_control.h"

namespace zorv::gui {

// The hovered image is laid over the normal one; the grayed one replaces it.
class CPictureBox : public CLeafControl {
 public:
  explicit CPictureBox(CView& parent);

  CView& picture() const { return picture_; }
  CView& overlay() const { return overlay_; }

  void ApplyProperties(const Style& style) override;
  void PickStateColours() override;
  CView* GetInnerView() override { return &picture_; }

  void LayoutWidth() override;
  void LayoutHeight() override;

 protected:
  // An empty image hides the overlay.
  void SetOverlay(ImageRef image);

 private:
  CView& picture_;
  CView& overlay_;
};

class CLabeledPicture : public CPictureBox {
 public:
  explicit CLabeledPicture(CView& parent);

  CLabelWidget& label() const { return label_; }

  void ApplyProperties(const Style& style) override;
  // Takes a text, whatever the value type.
  void SetValueData(ValueData value) override;

 private:
  static constexpr Point kCentered{-1, -1};

  CLabelWidget& label_;
  Point labelPosition_ = kCentered;
};

// Switched off, it shows the normal image, and the focused one when focused or hovered. Switched on, it shows the
// hovered image, the hovered-and-focused one when hovered, and the focused one on top when focused.
class CImageButton : public CPictureBox {
 public:
  explicit CImageButton(CView& parent) : CPictureBox(parent) {}

  bool toggledOn() const { return toggledOn_; }
  void SetToggledOn(bool on);

  void PickStateColours() override;
  void Activate() override;

  void OnClick(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }

 private:
  bool toggledOn_ = false;
};

}  // namespace zorv::gui
