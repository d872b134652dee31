// Renders views into their surfaces, and composes the surfaces into the screen's bitmap.
#pragma once

#include "gui/framework/view/view.h"

namespace zorv::gfx {
class Canvas;
}

namespace zorv::gui {

class Compositor {
 public:
  // Renders the dirty views that are on the screen. The others give up their surfaces.
  static void Render(CView& view);
  // Draws the tree inside the canvas's clip.
  static void Compose(CView& root, gfx::Canvas& canvas);
  // Such a view depends on the whole screen, and changes all of it.
  static bool HasBlur(const CView& view);

 private:
  static void RenderSurface(CView& view);
  static void ComposeView(CView& view, gfx::Canvas& canvas, uint8_t inheritedAlpha);
  static void ComposeContents(CView& view, gfx::Canvas& canvas, uint8_t alpha);
  static void ComposeCached(CView& view, gfx::Canvas& canvas, uint8_t alpha);
  static bool Hides(const CView& view, const Rect& area);
  static CView* TopmostChildHiding(const CView& view, const Rect& area);
};

}  // namespace zorv::gui
