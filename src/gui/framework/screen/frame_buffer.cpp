#include "gui/framework/screen/frame_buffer.h"

#include "base/singleton.h"
#include "gui/framework/screen/display_scale.h"
#include "uefi/graphics_output.h"

namespace zorv::gui {
namespace {

// A picture that fails to arrive leaves nothing to repair: the next change draws again.
void Transfer(efi::GraphicsOutputProtocol& output, efi::BltOperation operation, const gfx::Bitmap& bitmap,
              const gfx::Rect& rect) {
  if (rect.empty()) return;
  const auto left = static_cast<size_t>(rect.left);
  const auto top = static_cast<size_t>(rect.top);
  IgnoreError(output.Blt(&output, const_cast<gfx::Pixel*>(bitmap.row(0)), operation, left, top, left, top,
                         static_cast<size_t>(rect.width()), static_cast<size_t>(rect.height()),
                         static_cast<size_t>(bitmap.width()) * sizeof(gfx::Pixel)));
}

int Scale(int length, int screenSize, int designSize) {
  // A hairline must not vanish on a smaller screen.
  if (length == 1 && screenSize < designSize) return length;
  return screenSize == 0 ? length : static_cast<int>(int64_t{length} * screenSize / designSize);
}

}  // namespace

CFrameBuffer& GetFrameBuffer() { return Singleton<CFrameBuffer>(); }

int ScaleX(int length) { return Scale(length, GetFrameBuffer().width(), kDesignWidth); }

int ScaleY(int length) { return Scale(length, GetFrameBuffer().height(), kDesignHeight); }

void CFrameBuffer::Attach(efi::GraphicsOutputProtocol& output) {
  output_ = &output;
  width_ = currentMode().width();
  height_ = currentMode().height();
  saved_ = {};
}

gfx::Rect CFrameBuffer::currentMode() const {
  const efi::GraphicsModeInfo& info = *output_->mode->info;
  return {0, 0, static_cast<int>(info.width), static_cast<int>(info.height)};
}

void CFrameBuffer::SaveScreen() {
  if (!output_) return;
  saved_ = {};
  saved_ = gfx::Bitmap::Create(currentMode().width(), currentMode().height()).valueOr({});
  Transfer(*output_, efi::BltOperation::kVideoToBuffer, saved_, saved_.bounds());
}

void CFrameBuffer::RestoreScreen() {
  if (output_)
    Transfer(*output_, efi::BltOperation::kBufferToVideo, saved_, saved_.bounds().Intersection(currentMode()));
}

void CFrameBuffer::ClearScreen() {
  if (!output_) return;
  efi::BltPixel black = 0;
  const gfx::Rect screen = currentMode();
  IgnoreError(output_->Blt(output_, &black, efi::BltOperation::kVideoFill, 0, 0, 0, 0,
                           static_cast<size_t>(screen.width()), static_cast<size_t>(screen.height()), 0));
}

void CFrameBuffer::BlitRects(std::span<const gfx::Rect> rects, const gfx::Bitmap& screen) {
  if (!output_) return;
  for (const gfx::Rect& rect : rects)
    Transfer(*output_, efi::BltOperation::kBufferToVideo, screen, rect.Intersection(currentMode()));
}

}  // namespace zorv::gui
