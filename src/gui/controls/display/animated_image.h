// An image that moves on once a period: it turns, or runs through the frames of a fan, or is changed by its owner.
#pragma once

#include <functional>

#include "gui/framework/time/animation.h"
#include "gui/framework/widgets/control.h"

namespace zorv::gui {

enum class AnimationMode : uint8_t {
  kFastFan,   // Six frames, 33 ms each.
  kSlowFan,   // Ten frames, 33 ms each.
  kQuick,     // 33 ms. This and the following keep the frames.
  kBlink,     // 500 ms.
  kOrnament,  // 62 ms.
};

class CAnimatedImage : public CControl {
 public:
  explicit CAnimatedImage(CView& parent);

  // Ids in the package of the normal Picture; 0 for none. A spinning image wins over a static one, and both over the
  // fan.
  void SetSpinningImage(uint16_t id);
  void SetStaticImage(uint16_t id);
  // Off: the spinning image is drawn upright.
  void SetRotates(bool on) { rotates_ = on; }
  // Gets the number of steps since the animation was enabled.
  void SetStepFunction(std::function<void(uint64_t step)> function) { stepFunction_ = std::move(function); }

  void SetAnimationMode(AnimationMode mode);
  // Stopping sets the image upright and keeps the frame.
  void EnableAnimation(bool on);

  uint16_t shownImage() const;

  void Draw(gfx::Canvas& canvas) override;

 private:
  // Shown from the highest id down.
  struct Frames {
    uint16_t firstId;
    int count;
  };

  void OnStepEnded();

  CAnimation animation_;
  std::function<void(uint64_t)> stepFunction_;
  uint64_t steps_ = 0;
  Frames frames_;
  int frame_ = 0;
  int angle_ = 0;
  uint16_t spinningId_ = 0;
  uint16_t staticId_ = 0;
  bool rotates_ = true;
};

}  // namespace zorv::gui
