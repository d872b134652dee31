#include "gui/framework/overlay/overlay_control.h"

#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr Color kFrameColor = palette::kOutline;
constexpr Color kPanelColor = 0xFFEFEFEF;
constexpr int kFrameWidth = 2;
constexpr int kPanelHeightsPerTitleBar = 5;

}  // namespace

COverlayControl::COverlayControl(CView& parent, std::function<void(Point)> onDropped)
    : CControl(parent), imageView_(contentView().AddChild()), onDropped_(std::move(onDropped)) {
  view().SetVisible(false);
  view().SetBackgroundColor(kFrameColor);
  imageView_.SetBackgroundColor(kPanelColor);
  imageView_.SetBackgroundShown(true);
  imageView_.SetPointerTarget(true);
}

void COverlayControl::Refresh(const Rect& panel, std::shared_ptr<const gfx::Bitmap> picture) {
  const int titleBar = panel.height() / kPanelHeightsPerTitleBar;
  if (!dragging()) view().SetPosition(panel.left - kFrameWidth, panel.top - titleBar);
  view().SetSize(panel.width() + 2 * kFrameWidth, titleBar + panel.height() + kFrameWidth);
  imageView_.SetPosition(kFrameWidth, titleBar);
  imageView_.SetSize(panel.width(), panel.height());
  imageView_.SetBackgroundImage(std::move(picture));
}

void COverlayControl::OnLeftDown(const PointerEvent& event) {
  SetDragMode(event.target == &view() ? DragMode::kMove : DragMode::kNone);
  CControl::OnLeftDown(event);
  pressed_ = true;
}

void COverlayControl::OnLeftUp(const PointerEvent& event) {
  CControl::OnLeftUp(event);
  pressed_ = false;
  SetDragMode(DragMode::kNone);
  view().ScrollIntoView();
  onDropped_({imageView_.absX(), imageView_.absY()});
}

}  // namespace zorv::gui
