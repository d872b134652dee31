// Trackers follow the pointer between a press and its release, wherever it goes, and move, size or fling a view.
#pragma once

#include <array>
#include <optional>

#include "gui/framework/time/animation.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gui {

enum class DragAxes : uint8_t { kHorizontal, kVertical, kBoth };

// The maximum wins where the two contradict each other.
struct DragLimit {
  std::optional<int> minimum = {};
  std::optional<int> maximum = {};

  int Clamp(int value) const;
};

class PointerTracker {
 public:
  PointerTracker(CView& target, DragAxes axes) : target_(&target), axes_(axes) {}
  PointerTracker(const PointerTracker&) = delete;
  PointerTracker& operator=(const PointerTracker&) = delete;
  virtual ~PointerTracker();

  virtual void Press();
  virtual void Release();
  // Lets go of the pointer without the effects of a release.
  void Cancel();
  virtual void OnMove(Point pointer) = 0;
  bool active() const { return active_; }

  // Of the position, or of the size for a resize.
  void SetHorizontalLimit(DragLimit limit) { limitX_ = limit; }
  void SetVerticalLimit(DragLimit limit) { limitY_ = limit; }

 protected:
  CView* target() const { return target_; }
  Point pressPosition() const { return press_; }
  bool followsX() const { return axes_ != DragAxes::kVertical; }
  bool followsY() const { return axes_ != DragAxes::kHorizontal; }
  Point Clamp(Point point) const { return {limitX_.Clamp(point.x), limitY_.Clamp(point.y)}; }

 private:
  ViewRef target_;
  DragAxes axes_;
  DragLimit limitX_;
  DragLimit limitY_;
  Point press_;
  bool active_ = false;
};

class ResizeTracker : public PointerTracker {
 public:
  using PointerTracker::PointerTracker;

  void Press() override;
  void OnMove(Point pointer) override;

 private:
  Point startSize_;
};

class MoveTracker : public PointerTracker {
 public:
  using PointerTracker::PointerTracker;

  void Press() override;
  void OnMove(Point pointer) override;

  // For a press on a scroll bar's thumb: the target moves against the pointer, and by more the taller it is.
  void SetThumbMode(bool on) { thumbMode_ = on; }

 protected:
  bool thumbMode() const { return thumbMode_; }
  void MoveTarget(Point position);
  // Pixels per second over the last moves, on both axes; zero for a short or slight drag.
  Point ReleaseVelocity() const;

 private:
  struct Velocity {
    double x = 0;
    double y = 0;
  };

  void Sample(Point pointer);

  Point grip_;  // From the pointer to the target's corner.
  Point lastPointer_;
  std::chrono::nanoseconds lastMove_{};
  std::array<Velocity, 5> samples_{};
  size_t sampleCount_ = 0;
  bool thumbMode_ = false;
};

// Lets the target glide on after the release.
class CDragTracker : public MoveTracker {
 public:
  CDragTracker(CView& target, DragAxes axes);

  void Press() override;
  void Release() override;
  void StopFling() { fling_.Stop(); }

  // A fling ends on a multiple of the step; 0 for none.
  void SetSnapStep(Point step) { snapStep_ = step; }

 private:
  void FlingStep(double progress);

  CAnimation fling_;
  Point from_;
  Point to_;
  Point snapStep_;
};

}  // namespace zorv::gui
