// The window that shows the on-screen keyboard's picture under a title bar, by which it can be dragged.
#pragma once

#include <functional>

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class COverlayControl : public CControl {
 public:
  // `onDropped` learns where the panel's corner has come to lie on the screen.
  COverlayControl(CView& parent, std::function<void(Point)> onDropped);

  // Frames the panel, which is given in screen pixels.
  void Refresh(const Rect& panel, std::shared_ptr<const gfx::Bitmap> picture);

  bool pressed() const { return pressed_; }

  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;

 private:
  CView& imageView_;
  std::function<void(Point)> onDropped_;
  bool pressed_ = false;
};

}  // namespace zorv::gui
