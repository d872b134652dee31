#include "gui/framework/time/animation.h"

#include "base/singleton.h"

namespace zorv::gui {
namespace {

double Ease(Easing easing, double progress) {
  if (easing == Easing::kEaseOutQuadratic) return progress * (2 - progress);
  return easing == Easing::kCubic ? progress * progress * progress : progress;
}

}  // namespace

CAnimationManager& GetAnimationManager() { return Singleton<CAnimationManager>(); }

void CAnimationManager::Step() {
  // Animations started together stay in step, however long one of them takes to draw.
  const Milliseconds now = ClockMs();
  running_.ForEach([now](CAnimation& animation) { animation.Step(now); });
}

CAnimation::CAnimation(CView& owner, Options options) : owner_(&owner), options_(std::move(options)) {}

CAnimation::~CAnimation() { Stop(); }

void CAnimation::Start() {
  start_ = ClockMs();
  reversed_ = false;
  running_ = true;
  GetAnimationManager().running_.Add(*this);
}

void CAnimation::Stop() {
  running_ = false;
  GetAnimationManager().running_.Remove(*this);
}

void CAnimation::Finish() {
  if (running_) Step(start_ + options_.duration);
  Stop();
}

void CAnimation::Step(Milliseconds now) {
  if (!owner_) return Stop();
  const Milliseconds elapsed = now - start_;
  if (elapsed >= options_.duration) return EndPeriod(now);
  const double progress = std::chrono::duration<double>{elapsed} / options_.duration;
  Report(reversed_ ? 1 - progress : progress);
}

// The callbacks come last, since they may start the animation again.
void CAnimation::EndPeriod(Milliseconds now) {
  const double progress = reversed_ ? 0 : 1;
  start_ = now;
  if (options_.repeat == Repeat::kOnce) Stop();
  if (options_.repeat == Repeat::kPingPong) reversed_ = !reversed_;
  Report(progress);
  if (options_.onEnded) options_.onEnded();
}

void CAnimation::Report(double progress) const {
  if (options_.onStep) options_.onStep(Ease(options_.easing, progress));
}

}  // namespace zorv::gui
