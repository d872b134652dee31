#include "gui/framework/images/offscreen_surface.h"

namespace zorv::gui {

COffscreenSurface::COffscreenSurface(int width, int height)
    : bitmap_(gfx::Bitmap::Create(width, height).valueOr({})), canvas_(bitmap_) {}

}  // namespace zorv::gui
