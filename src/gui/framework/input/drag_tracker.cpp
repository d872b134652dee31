#include "gui/framework/input/drag_tracker.h"

#include <algorithm>
#include <cstdlib>

#include "gui/framework/application.h"
#include "gui/framework/input/mouse_dispatcher.h"

namespace zorv::gui {
namespace {

// The pointer's travel, in pixels, that takes a thumb over the whole content.
constexpr int kThumbTravel = 456;
constexpr int kFlingThreshold = 10;
// In pixels per second squared.
constexpr double kDeceleration = 1400;
constexpr double kShortestFlingSeconds = 0.5;
// Farther than any view is ever placed, and far enough from the ends of an int that a glide of any speed that a
// driver can report ends at a position on which sums of coordinates still hold.
constexpr double kFarthestStop = 1 << 24;

double SecondsToStop(int velocity) { return std::abs(velocity) / kDeceleration; }

int StopPosition(int start, int velocity, int snapStep) {
  const auto stop =
      static_cast<int>(std::clamp(start + velocity * SecondsToStop(velocity) / 2, -kFarthestStop, kFarthestStop));
  if (snapStep == 0) return stop;
  const int step = velocity < 0 ? -snapStep : snapStep;
  return (stop + step / 2) / step * step;
}

}  // namespace

int DragLimit::Clamp(int value) const {
  value = std::max(value, minimum.value_or(value));
  return std::min(value, maximum.value_or(value));
}

PointerTracker::~PointerTracker() { Cancel(); }

void PointerTracker::Press() {
  if (!target_) return;
  press_ = GetApplication().pointerPosition();
  active_ = true;
  GetMouseDispatcher().Capture(*this);
}

void PointerTracker::Release() { Cancel(); }

void PointerTracker::Cancel() {
  active_ = false;
  GetMouseDispatcher().ReleaseCapture(*this);
}

void ResizeTracker::Press() {
  PointerTracker::Press();
  if (target()) startSize_ = {target()->width(), target()->height()};
}

void ResizeTracker::OnMove(Point pointer) {
  CView* view = target();
  if (!view) return;
  const Point press = pressPosition();
  const Point size = Clamp({startSize_.x + pointer.x - press.x, startSize_.y + pointer.y - press.y});
  if (followsX()) view->SetWidth(size.x);
  if (followsY()) view->SetHeight(size.y);
}

void MoveTracker::Press() {
  PointerTracker::Press();
  if (!target()) return;
  grip_ = {target()->absX() - pressPosition().x, target()->absY() - pressPosition().y};
  lastPointer_ = pressPosition();
  lastMove_ = ClockNs();
  sampleCount_ = 0;
}

void MoveTracker::OnMove(Point pointer) {
  const CView* view = target();
  if (!view) return;
  const int pressY = pressPosition().y;
  const int y = thumbMode_ ? pressY + view->height() * (pressY - pointer.y) / kThumbTravel : pointer.y;
  const Point origin{view->absX() - view->x(), view->absY() - view->y()};
  MoveTarget({pointer.x + grip_.x - origin.x, y + grip_.y - origin.y});
  Sample(pointer);
}

void MoveTracker::MoveTarget(Point position) {
  CView* view = target();
  position = Clamp(position);
  if (followsX()) view->SetX(position.x);
  if (followsY()) view->SetY(position.y);
}

void MoveTracker::Sample(Point pointer) {
  const std::chrono::nanoseconds now = ClockNs();
  const auto elapsed = std::max<std::chrono::nanoseconds>(now - lastMove_, Milliseconds{1});
  const double seconds = std::chrono::duration<double>{elapsed}.count();
  samples_[sampleCount_++ % samples_.size()] = {(pointer.x - lastPointer_.x) / seconds,
                                                (pointer.y - lastPointer_.y) / seconds};
  lastPointer_ = pointer;
  lastMove_ = now;
}

Point MoveTracker::ReleaseVelocity() const {
  const int travel =
      std::max(std::abs(lastPointer_.x - pressPosition().x), std::abs(lastPointer_.y - pressPosition().y));
  if (sampleCount_ < samples_.size() || travel <= kFlingThreshold) return {};
  Velocity sum;
  for (const Velocity& sample : samples_) sum = {sum.x + sample.x, sum.y + sample.y};
  const auto count = static_cast<double>(samples_.size());
  return {static_cast<int>(sum.x / count), static_cast<int>(sum.y / count)};
}

CDragTracker::CDragTracker(CView& target, DragAxes axes)
    : MoveTracker(target, axes),
      fling_(target, {.easing = Easing::kEaseOutQuadratic, .onStep = [this](double step) { FlingStep(step); }}) {}

void CDragTracker::Press() {
  StopFling();
  MoveTracker::Press();
}

void CDragTracker::Release() {
  // A thumb stays where it is let go: a fling would carry the content the other way.
  const Point velocity = active() && target() && !thumbMode() ? ReleaseVelocity() : Point{};
  MoveTracker::Release();
  if ((!followsX() || velocity.x == 0) && (!followsY() || velocity.y == 0)) return;

  from_ = {target()->x(), target()->y()};
  to_ = {StopPosition(from_.x, velocity.x, snapStep_.x), StopPosition(from_.y, velocity.y, snapStep_.y)};
  // The longer glide of the two axes, also of one that the target does not follow.
  const std::chrono::duration<double> time{
      std::max({SecondsToStop(velocity.x), SecondsToStop(velocity.y), kShortestFlingSeconds})};
  fling_.SetDuration(std::chrono::duration_cast<Milliseconds>(time));
  fling_.Start();
}

void CDragTracker::FlingStep(double progress) {
  MoveTarget({Interpolate(from_.x, to_.x, progress), Interpolate(from_.y, to_.y, progress)});
}

}  // namespace zorv::gui
