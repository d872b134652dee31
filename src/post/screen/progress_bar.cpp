#include "post/screen/progress_bar.h"

#include <algorithm>

#include "base/singleton.h"
#include "post/post_screen_protocol.h"
#include "post/screen/graphics.h"

namespace zorv::post {
namespace {

constexpr efi::BltPixel kEmptyColor = 0x000000;
constexpr efi::BltPixel kFilledColor = 0xC0C0C0;
constexpr efi::BltPixel kBorderColor = 0xC0C0C0;
constexpr int kBorderWidth = 2;

struct ProgressBarState {
  std::optional<gfx::Rect> area;
  int stepWidth = 0;
  int64_t filledWidth = 0;
  bool drawable = false;
};

ProgressBarState& Bar() { return Singleton<ProgressBarState>(); }

// Far beyond any screen, and small enough to add up.
int Pixels(size_t value) { return static_cast<int>(std::min<size_t>(value, gfx::Bitmap::kMaxSide)); }

void DrawProgressBar(gfx::Rect bar, int filledWidth) {
  FillRectangle(bar, kEmptyColor);
  FillRectangle({bar.left, bar.top, bar.left + filledWidth, bar.bottom}, kFilledColor);
  FillRectangle({bar.left, bar.top, bar.right, bar.top + kBorderWidth}, kBorderColor);
  FillRectangle({bar.left, bar.bottom - kBorderWidth, bar.right, bar.bottom}, kBorderColor);
  FillRectangle({bar.left, bar.top, bar.left + kBorderWidth, bar.bottom}, kBorderColor);
  FillRectangle({bar.right - kBorderWidth, bar.top, bar.right, bar.bottom}, kBorderColor);
}

}  // namespace

Status InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (steps == 0) return Status::kInvalidParameter;
  ProgressBarState& bar = Bar();
  bar.stepWidth = Pixels(width / steps);
  bar.area = gfx::Rect::At(Pixels(x), Pixels(y), Pixels(width - width % steps), Pixels(height));
  bar.drawable = false;
  return Status::kSuccess;
}

Status AdvanceProgressBar() {
  ProgressBarState& bar = Bar();
  if (!bar.area) return Status::kUnsupported;
  bar.filledWidth += bar.stepWidth;
  if (bar.drawable && bar.filledWidth <= bar.area->width())
    DrawProgressBar(*bar.area, static_cast<int>(bar.filledWidth));
  return Status::kSuccess;
}

void ShowProgressBar() {
  Bar().drawable = true;
  if (Bar().area) IgnoreError(PostScreen().AdvanceProgressBar());
}

}  // namespace zorv::post
