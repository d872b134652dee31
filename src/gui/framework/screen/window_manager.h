// Turns changes of views into pixels: once per pass it renders the dirty views, composes the screen areas that changed
// and copies only those to the display.
#pragma once

#include <memory>
#include <vector>

#include "base/result.h"
#include "gfx/bitmap.h"
#include "gui/framework/screen/dirty_region.h"
#include "gui/framework/view/view.h"

namespace zorv::gui {

class CWindowManager {
 public:
  // Replaces the view tree by an empty root of the screen's size. Neither may be called from inside a loop.
  Status Open(int width, int height);
  void Close();

  CView* root() const { return root_.get(); }
  Rect screen() const { return bitmap_.bounds(); }
  // The screen as last composed.
  const gfx::Bitmap& screenBitmap() const { return bitmap_; }

  // Receives the keys while no control has the focus.
  CView* currentPage() const { return currentPage_; }
  void SetCurrentPage(CView* page) { currentPage_ = page; }

  void RequestRepaint() { repaintPending_ = true; }
  void InvalidateArea(const Rect& area) { dirty_.Add(area, screen()); }
  // From now on every frame looks for a view that blurs what is behind it.
  void ExpectBlur() { blurInUse_ = true; }
  void PaintAndFlush();

  // Keeps a removed subtree until no handler can be running in it.
  void KeepUntilIdle(std::unique_ptr<CView> view);
  void FreeRemovedViews();

 private:
  void Flush();

  std::unique_ptr<CView> root_;
  std::vector<std::unique_ptr<CView>> removed_;
  ViewRef currentPage_;
  gfx::Bitmap bitmap_;
  DirtyRegion dirty_;
  bool repaintPending_ = false;
  bool blurInUse_ = false;
  bool blurred_ = false;  // In the last frame.
};

CWindowManager& GetWindowManager();

}  // namespace zorv::gui
