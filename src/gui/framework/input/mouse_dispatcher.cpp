#include "gui/framework/input/mouse_dispatcher.h"

#include <cstdlib>
#include <utility>

#include "base/singleton.h"
#include "gui/framework/input/drag_tracker.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/screen/main_window.h"

namespace zorv::gui {
namespace {

constexpr int kClickTolerance = 20;

bool IsNear(Point a, Point b) {
  return std::abs(a.x - b.x) <= kClickTolerance && std::abs(a.y - b.y) <= kClickTolerance;
}

}  // namespace

CMouseDispatcher& GetMouseDispatcher() { return Singleton<CMouseDispatcher>(); }

CView* CMouseDispatcher::HitTest(Point pointer) const { return root_ ? root_->HitTest(pointer, true) : nullptr; }

void CMouseDispatcher::Move(Point pointer) {
  if (!root_) return;
  clickOrigin_.reset();
  CView* hit = HitTest(pointer);
  if (hovered_ != hit) {
    if (CView* left = std::exchange(hovered_, nullptr)) left->Deliver(PointerAction::kLeave, pointer, hit);
    // A control that was removed or grayed under the pointer cannot take its hand back.
    GetMainWindow().SetPointerShape(PointerShape::kArrow);
  }
  if (pressed_) {
    pressed_->Deliver(PointerAction::kDrag, pointer, hit);
  } else if (hit) {
    hovered_ = hit;
    hit->Deliver(PointerAction::kEnter, pointer, hit);
  }
  trackers_.ForEach([pointer](PointerTracker& tracker) { tracker.OnMove(pointer); });
}

void CMouseDispatcher::LeftDown(Point pointer) {
  CView* hit = HitTest(pointer);
  if (!hit) return;
  pressed_ = hit;
  leftHoldsPress_ = true;
  clickOrigin_ = pointer;
  hit->Deliver(PointerAction::kLeftDown, pointer, hit);
}

void CMouseDispatcher::LeftUp(Point pointer) {
  // The handlers may run a modal loop, which must find the press closed.
  CView* pressed = std::exchange(pressed_, nullptr);
  const std::optional<Point> origin = std::exchange(clickOrigin_, std::nullopt);
  leftHoldsPress_ = false;

  CView* hit = HitTest(pointer);
  CView* focused = GetFocusGroup().active();
  const bool focusIsElsewhere = pressed && focused && focused != pressed;
  if (focusIsElsewhere) focused->Deliver(PointerAction::kLeftUpElsewhere, pointer, hit);
  if (pressed) pressed->Deliver(PointerAction::kLeftUp, pointer, hit);
  // A tracker whose press came through a view that has gone since was not told of the release.
  trackers_.ForEach([](PointerTracker& tracker) { tracker.Cancel(); });

  if (!pressed || !origin || !IsNear(*origin, pointer)) return;
  if (focusIsElsewhere) GetFocusGroup().SetActive(pressed);
  pressed->Deliver(PointerAction::kClick, pointer, hit);
}

void CMouseDispatcher::RightDown(Point pointer) {
  if (!leftHoldsPress_) pressed_ = HitTest(pointer);
}

void CMouseDispatcher::RightUp() {
  if (!leftHoldsPress_) pressed_ = nullptr;
}

void CMouseDispatcher::Middle(Point pointer) {
  if (CView* hit = HitTest(pointer)) hit->Deliver(PointerAction::kMiddle, pointer, hit);
}

void CMouseDispatcher::CancelCapture() {
  clickOrigin_.reset();
  trackers_.ForEach([](PointerTracker& tracker) { tracker.Cancel(); });
  LeftUp({});
}

}  // namespace zorv::gui
