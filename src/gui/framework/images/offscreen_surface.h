// The pixels that a view renders into, with the canvas that draws on them.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/canvas.h"

namespace zorv::gui {

class COffscreenSurface {
 public:
  // Transparent. With an impossible size, or without memory, the bitmap is empty and the canvas draws nothing.
  COffscreenSurface(int width, int height);
  COffscreenSurface(const COffscreenSurface&) = delete;
  COffscreenSurface& operator=(const COffscreenSurface&) = delete;

  gfx::Bitmap& bitmap() { return bitmap_; }
  const gfx::Bitmap& bitmap() const { return bitmap_; }
  gfx::Canvas& canvas() { return canvas_; }

 private:
  gfx::Bitmap bitmap_;
  gfx::Canvas canvas_;
};

}  // namespace zorv::gui
