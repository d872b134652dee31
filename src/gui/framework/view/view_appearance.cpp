// What a view looks like. Setting a value that it already has costs no drawing.
#include <utility>

#include "gui/framework/images/image_cache.h"
#include "gui/framework/images/offscreen_surface.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/view/view.h"

namespace zorv::gui {

Image LoadImage(ImageRef image) {
  if (!image) return nullptr;
  return GetImageCache().GetByResource(image.source ? *image.source : kSetupImagePackage, image.id);
}

void CView::Redraw() {
  dirty_ = true;
  Broadcast(kMarkedDirty);
  GetWindowManager().RequestRepaint();
}

void CView::SetAlpha(uint8_t alpha) {
  if (std::exchange(alpha_, alpha) != alpha) InvalidateRect();
}

void CView::SetBackgroundColor(Color color) {
  paints_ = true;
  if (std::exchange(background_, color) != color || dirty_) Redraw();
}

void CView::SetForegroundColor(Color color) {
  paints_ = true;
  if (std::exchange(foreground_, color) != color || dirty_) Redraw();
}

void CView::SetBackgroundImage(ImageRef image) { SetBackgroundImage(LoadImage(image)); }

void CView::SetBackgroundImagePath(std::string_view path) { SetBackgroundImage(GetImageCache().GetByPath(path)); }

void CView::SetBackgroundImage(Image image) {
  if (image == image_) return;
  image_ = std::move(image);
  if (imageShown_) Redraw();
}

void CView::ShowBackgroundImage(ImageRef image) {
  SetBackgroundImage(image);
  SetBackgroundShown(true);
}

void CView::SetLayer(bool& layer, bool on) {
  paints_ = paints_ || on;
  if (std::exchange(layer, on) != on || dirty_) Redraw();
}

void CView::SetBackgroundShown(bool on) { SetLayer(imageShown_, on); }

void CView::SetShadow(bool on) { SetLayer(shadow_, on); }

void CView::SetBorder(bool on) { SetLayer(border_, on); }

void CView::SetFill(bool on) { SetLayer(fill_, on); }

void CView::SetScale(float scale) {
  if (std::exchange(scale_, scale) != scale) Redraw();
}

void CView::SetColorMatrix(const gfx::ColorMatrix* matrix) {
  colorMatrix_ = matrix ? std::make_unique<gfx::ColorMatrix>(*matrix) : nullptr;
  InvalidateRect();
}

void CView::SetBlurBehind(bool on) {
  blurBehind_ = on;
  GetWindowManager().ExpectBlur();
  InvalidateRect();
}

gfx::Bitmap& CView::GetSurfacePixels() {
  paints_ = true;
  keepContents_ = true;
  if (!surface_) surface_ = std::make_unique<COffscreenSurface>(width_, height_);
  Redraw();
  return surface_->bitmap();
}

void CView::ReleaseSurfaces() {
  if (!std::exchange(rendered_, false)) return;
  surface_.reset();
  subtreeCache_.reset();
  dirty_ = true;
  for (CView& child : children()) child.ReleaseSurfaces();
}

}  // namespace zorv::gui
