// Animations: callbacks with an eased progress from 0 to 1, stepped once in every pass of the loop.
#pragma once

#include <functional>

#include "gui/framework/time/clock.h"
#include "gui/framework/time/roster.h"
#include "gui/framework/view/view_ref.h"

namespace zorv::gui {

enum class Easing : uint8_t { kLinear, kEaseOutQuadratic, kCubic };
enum class Repeat : uint8_t { kOnce, kLoop, kPingPong };

// Truncated to whole pixels.
constexpr int Interpolate(int from, int to, double progress) { return static_cast<int>(from + (to - from) * progress); }

class CAnimation {
 public:
  struct Options {
    Milliseconds duration{};
    Easing easing = Easing::kLinear;
    Repeat repeat = Repeat::kOnce;
    std::function<void(double progress)> onStep = {};
    // After the last step of every period.
    std::function<void()> onEnded = {};
  };

  // The animation stops for good when the owner leaves the tree.
  CAnimation(CView& owner, Options options);
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation();

  // From the beginning, also when it is running.
  void Start();
  // Where it is, without a last step.
  void Stop();
  // Takes the last step now, if it is running.
  void Finish();
  bool running() const { return running_; }

  void SetDuration(Milliseconds duration) { options_.duration = duration; }

 private:
  friend class CAnimationManager;

  void Step(Milliseconds now);
  void EndPeriod(Milliseconds now);
  void Report(double progress) const;

  ViewRef owner_;
  Options options_;
  Milliseconds start_{};
  bool running_ = false;
  bool reversed_ = false;
};

class CAnimationManager {
 public:
  void Step();

 private:
  friend class CAnimation;

  Roster<CAnimation> running_;
};

CAnimationManager& GetAnimationManager();

}  // namespace zorv::gui
