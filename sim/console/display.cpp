#include "sim/console/display.h"

#include <cstring>

#include "base/memory.h"
#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {
namespace {

constexpr uint32_t kColorBits = 0xFFFFFF;
constexpr uint8_t kPciFunctionAndDevice[] = {0, 1};

efi::GraphicsModeInfo InfoOf(Display::Mode mode) {
  return {.width = mode.width,
          .height = mode.height,
          .pixelFormat = efi::PixelFormat::kBltOnly,
          .pixelsPerScanLine = mode.width};
}

// The screen has no alpha. This is the simulator's hottest loop, so the sanitizers only see the ends of the row.
[[clang::no_sanitize("address", "undefined")]] void CopyUnchecked(uint32_t* to, const uint32_t* from, size_t count) {
  if (from < to && to < from + count) from = static_cast<uint32_t*>(std::memmove(to, from, count * sizeof *to));
  for (size_t i = 0; i < count; ++i) to[i] = from[i] & kColorBits;
}

void CopyRow(uint32_t* to, const uint32_t* from, size_t count) {
  const volatile uint32_t* const ends[] = {from, from + count - 1, to, to + count - 1};
  for (const volatile uint32_t* pixel : ends) (void)*pixel;
  CopyUnchecked(to, from, count);
}

}  // namespace

void Display::SetModes(std::vector<Mode> modes) {
  modes_ = std::move(modes);
  state_ = {.maxMode = static_cast<uint32_t>(modes_.size()), .info = &info_, .infoSize = sizeof info_};
  IgnoreError(SetMode(&protocol_, 0));
}

Handle Display::Connect() {
  if (handle_) return handle_;
  protocol_ = {SERVICE(Display, QueryMode), SERVICE(Display, SetMode), SERVICE(Display, Blt), &state_};
  path_.Append({efi::NodeKind::kPci, kPciFunctionAndDevice});
  handle_ = *InstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get()));
  return *InstallProtocol(protocol_, handle_);
}

void Display::Fill(uint32_t color) { std::fill(pixels_.begin(), pixels_.end(), color & kColorBits); }

Status Display::QueryMode(efi::GraphicsOutputProtocol*, uint32_t mode, size_t* infoSize, efi::GraphicsModeInfo** info) {
  if (mode >= modes_.size()) return Status::kInvalidParameter;
  *info = reinterpret_cast<efi::GraphicsModeInfo*>(TRY(Buffer::CopyOf(BytesOf(InfoOf(modes_[mode])))).Release());
  *infoSize = sizeof **info;
  return Status::kSuccess;
}

Status Display::SetMode(efi::GraphicsOutputProtocol*, uint32_t mode) {
  if (mode >= modes_.size()) return Status::kUnsupported;
  state_.mode = mode;
  info_ = InfoOf(modes_[mode]);
  pixels_.assign(size_t{info_.width} * info_.height, 0);
  return Status::kSuccess;
}

bool Display::Contains(const Area& area) const {
  return area.x < mode().width && area.width <= mode().width - area.x && area.y < mode().height &&
         area.height <= mode().height - area.y;
}

Status Display::Blt(efi::GraphicsOutputProtocol*, efi::BltPixel* buffer, efi::BltOperation operation, size_t sourceX,
                    size_t sourceY, size_t destinationX, size_t destinationY, size_t width, size_t height,
                    size_t delta) {
  using enum efi::BltOperation;
  const Area source{sourceX, sourceY, width, height}, destination{destinationX, destinationY, width, height};
  if (width == 0 || height == 0 || operation > kVideoToVideo) return Status::kInvalidParameter;
  if ((operation == kVideoToBuffer || operation == kVideoToVideo) && !Contains(source))
    return Status::kInvalidParameter;
  if (operation != kVideoToBuffer && !Contains(destination)) return Status::kInvalidParameter;
  if (operation != kVideoToBuffer) drawn_.push_back(destination);

  const size_t stride = delta == 0 ? width : delta / sizeof *buffer;
  for (size_t i = 0; i < height; ++i) {
    const size_t row = destinationY > sourceY ? height - 1 - i : i;
    const size_t from = sourceY + row, to = destinationY + row;
    switch (operation) {
      case kVideoFill:
        std::fill_n(At(destinationX, to), width, *buffer & kColorBits);
        break;
      case kVideoToBuffer:
        CopyRow(buffer + to * stride + destinationX, At(sourceX, from), width);
        break;
      case kBufferToVideo:
        CopyRow(At(destinationX, to), buffer + from * stride + sourceX, width);
        break;
      case kVideoToVideo:
        CopyRow(At(destinationX, to), At(sourceX, from), width);
        break;
    }
  }
  return Status::kSuccess;
}

}  // namespace zorv::sim
