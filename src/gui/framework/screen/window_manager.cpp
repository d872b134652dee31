#include "gui/framework/screen/window_manager.h"

#include <utility>

#include "base/singleton.h"
#include "gfx/canvas.h"
#include "gui/framework/screen/compositor.h"
#include "gui/framework/screen/frame_buffer.h"

namespace zorv::gui {

CWindowManager& GetWindowManager() { return Singleton<CWindowManager>(); }

Status CWindowManager::Open(int width, int height) {
  Close();
  bitmap_ = TRY(gfx::Bitmap::Create(width, height));
  root_ = std::make_unique<CView>();
  root_->SetSize(width, height);
  // What POST left on the screen stays until a view covers it.
  dirty_.Clear();
  return Status::kSuccess;
}

void CWindowManager::Close() {
  if (root_) root_->Retire();
  root_.reset();
  FreeRemovedViews();
  bitmap_ = {};
  dirty_.Clear();
}

void CWindowManager::PaintAndFlush() {
  if (!root_) return;
  if (std::exchange(repaintPending_, false)) Compositor::Render(*root_);
  if (!dirty_.empty()) Flush();
}

void CWindowManager::Flush() {
  const bool blurred = blurInUse_ && Compositor::HasBlur(*root_);
  if (std::exchange(blurred_, blurred) || blurred) InvalidateArea(screen());

  gfx::Canvas canvas{bitmap_};
  for (const Rect& rect : dirty_.rects()) {
    const gfx::Canvas::Scope scope{canvas};
    canvas.ClipRect(rect);
    Compositor::Compose(*root_, canvas);
  }
  GetFrameBuffer().BlitRects(dirty_.rects(), bitmap_);
  dirty_.Clear();
}

void CWindowManager::KeepUntilIdle(std::unique_ptr<CView> view) { removed_.push_back(std::move(view)); }

void CWindowManager::FreeRemovedViews() { std::exchange(removed_, {}).clear(); }

}  // namespace zorv::gui
