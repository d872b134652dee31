// Turns pointer movement and buttons into enter, leave, press, release, click and drag events of views.
#pragma once

#include <optional>

#include "gui/framework/time/roster.h"
#include "gui/framework/view/view.h"

namespace zorv::gui {

class PointerTracker;

class CMouseDispatcher {
 public:
  // Hit tests start here; without a root nothing is dispatched.
  void SetModalRoot(CView* root) { root_ = root; }

  void Move(Point pointer);
  void LeftDown(Point pointer);
  void LeftUp(Point pointer);
  void RightDown(Point pointer);
  void RightUp();
  void Middle(Point pointer);

  void ForgetHover() { hovered_ = nullptr; }
  // Ends an open press without a click, and every drag.
  void CancelCapture();

  // A tracker sees every move while it holds the pointer.
  void Capture(PointerTracker& tracker) { trackers_.Add(tracker); }
  void ReleaseCapture(PointerTracker& tracker) { trackers_.Remove(tracker); }

 private:
  CView* HitTest(Point pointer) const;

  ViewRef root_;
  ViewRef pressed_;
  ViewRef hovered_;
  // Where the left button went down, for as long as the press can still become a click.
  std::optional<Point> clickOrigin_;
  bool leftHoldsPress_ = false;
  Roster<PointerTracker> trackers_;
};

CMouseDispatcher& GetMouseDispatcher();

}  // namespace zorv::gui
