#include "gui/controls/display/animated_image.h"

#include "artwork/controls.h"
#include "gfx/canvas.h"

namespace zorv::gui {
namespace {

constexpr Milliseconds kInitialPeriod{50};
constexpr Milliseconds kQuickPeriod{33};
constexpr Milliseconds kBlinkPeriod{500};
constexpr Milliseconds kOrnamentPeriod{62};

constexpr int kDegreesPerStep = 24;
constexpr int kFullTurn = 360;

}  // namespace

CAnimatedImage::CAnimatedImage(CView& parent)
    : CControl(parent),
      animation_(view(), {.duration = kInitialPeriod, .repeat = Repeat::kLoop, .onEnded = [this] { OnStepEnded(); }}),
      frames_{art::kFastFanFrame, art::kFastFanFrameCount} {
  view().SetPaints(true);
}

void CAnimatedImage::SetSpinningImage(uint16_t id) {
  if (std::exchange(spinningId_, id) != id) view().Redraw();
}

void CAnimatedImage::SetStaticImage(uint16_t id) {
  if (std::exchange(staticId_, id) != id) view().Redraw();
}

void CAnimatedImage::SetAnimationMode(AnimationMode mode) {
  using enum AnimationMode;
  animation_.SetDuration(mode == kBlink ? kBlinkPeriod : mode == kOrnament ? kOrnamentPeriod : kQuickPeriod);
  const uint16_t shown = shownImage();
  if (mode == kFastFan) frames_ = {art::kFastFanFrame, art::kFastFanFrameCount};
  if (mode == kSlowFan) frames_ = {art::kSlowFanFrame, art::kSlowFanFrameCount};
  frame_ %= frames_.count;
  // A fan that changes pace changes its set of frames, and with it the picture.
  if (shownImage() != shown) view().Redraw();
}

void CAnimatedImage::EnableAnimation(bool on) {
  steps_ = 0;
  if (on) {
    animation_.Start();
  } else if (animation_.running()) {
    animation_.Stop();
    angle_ = 0;
    view().Redraw();
  }
}

uint16_t CAnimatedImage::shownImage() const {
  if (spinningId_ != 0) return spinningId_;
  return staticId_ != 0 ? staticId_ : static_cast<uint16_t>(frames_.firstId + frames_.count - 1 - frame_);
}

void CAnimatedImage::OnStepEnded() {
  ++steps_;
  if (stepFunction_) stepFunction_(steps_);
  angle_ = (angle_ + kDegreesPerStep) % kFullTurn;
  frame_ = (frame_ + 1) % frames_.count;
  view().Redraw();
}

void CAnimatedImage::Draw(gfx::Canvas& canvas) {
  CControl::Draw(canvas);
  const auto image = LoadImage(theme().picture.normal.WithId(shownImage()));
  if (!image) return;
  const int width = view().width();
  const int height = view().height();
  const gfx::Canvas::Scope scope{canvas};
  if (spinningId_ != 0 && rotates_) canvas.Rotate(static_cast<float>(angle_), {width / 2, height / 2});
  canvas.DrawBitmap(*image, gfx::RectF{0, 0, width, height});
}

}  // namespace zorv::gui
