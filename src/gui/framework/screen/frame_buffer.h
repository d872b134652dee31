// The display: copies composed rectangles to it, and keeps its picture while other code draws on it.
#pragma once

#include <span>

#include "gfx/bitmap.h"

namespace zorv::efi {
struct GraphicsOutputProtocol;
}

namespace zorv::gui {

class CFrameBuffer {
 public:
  // At the start of a run. The current mode gives the screen size, and with it the display scale.
  void Attach(efi::GraphicsOutputProtocol& output);

  efi::GraphicsOutputProtocol* output() const { return output_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void SaveScreen();
  // As much of the saved picture as the current mode has room for.
  void RestoreScreen();
  void ClearScreen();
  void BlitRects(std::span<const gfx::Rect> rects, const gfx::Bitmap& screen);

 private:
  gfx::Rect currentMode() const;

  efi::GraphicsOutputProtocol* output_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  gfx::Bitmap saved_;
};

CFrameBuffer& GetFrameBuffer();

}  // namespace zorv::gui
