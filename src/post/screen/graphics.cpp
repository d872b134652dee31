#include "post/screen/graphics.h"

#include <cstdlib>

#include "base/protocols.h"
#include "engine/state.h"
#include "post/security/passwords.h"
#include "textui/screen.h"
#include "uefi/device_path.h"
#include "uefi/edid_active.h"

namespace zorv::post {
namespace {

using efi::GraphicsOutputProtocol;
using efi::Placement;

constexpr Resolution kSafeResolution{1024, 768};

Resolution ResolutionOf(const efi::GraphicsModeInfo& mode) {
  return {static_cast<int>(mode.width), static_cast<int>(mode.height)};
}

std::optional<Resolution> QueryResolution(GraphicsOutputProtocol& graphics, uint32_t mode) {
  efi::GraphicsModeInfo* info = nullptr;
  size_t size = 0;
  if (IsError(graphics.QueryMode(&graphics, mode, &size, &info))) return std::nullopt;
  return ResolutionOf(*PoolPtr<efi::GraphicsModeInfo>{info});
}

// The last mode with the lowest cost. `cost` gives nothing for a mode that is out of the question.
std::optional<uint32_t> CheapestMode(GraphicsOutputProtocol& graphics, auto cost) {
  std::optional<uint32_t> best;
  int bestCost = INT32_MAX;
  for (uint32_t mode = 0; mode < graphics.mode->maxMode; ++mode) {
    const std::optional<Resolution> resolution = QueryResolution(graphics, mode);
    const std::optional<int> modeCost = resolution ? cost(*resolution) : std::nullopt;
    if (!modeCost || *modeCost > bestCost) continue;
    best = mode;
    bestCost = *modeCost;
  }
  return best;
}

// The console splitter's instance has no path.
Handle FindVideoDevice() {
  for (const Handle handle : LocateHandles<GraphicsOutputProtocol>()) {
    if (HandleProtocol<efi::DevicePathProtocol>(handle)) return handle;
  }
  return nullptr;
}

std::optional<Resolution> PreferredResolution(const efi::EdidActiveProtocol& display) {
  constexpr size_t kBlockSize = 128;
  constexpr size_t kFeatures = 24;
  constexpr uint8_t kFirstTimingIsPreferred = 0x02;
  constexpr size_t kWidth = 56;
  constexpr size_t kHeight = 59;
  if (!display.edid || display.size < kBlockSize || !(display.edid[kFeatures] & kFirstTimingIsPreferred)) return {};
  // The top four of a size's twelve bits stand two bytes further on.
  const auto size = [&display](size_t offset) { return display.edid[offset] | (display.edid[offset + 2] & 0xF0) << 4; };
  if (size(kWidth) == 0 || size(kHeight) == 0) return {};
  return Resolution{size(kWidth), size(kHeight)};
}

gfx::Rect Place(Resolution image, ImagePosition position, Resolution screen) {
  // Far enough out that nothing shows, near enough that nothing overflows.
  constexpr int64_t kFar = 1 << 20;
  const auto left = static_cast<int>(std::clamp(position.x, -kFar, kFar));
  const auto top = static_cast<int>(std::clamp(position.y, -kFar, kFar));
  const int right = screen.width - image.width - left;
  const int bottom = screen.height - image.height - top;
  const int centerX = (screen.width - image.width) / 2;
  const int centerY = (screen.height - image.height) / 2;
  const auto at = [image](int x, int y) { return gfx::Rect::At(x, y, image.width, image.height); };

  switch (position.placement) {
    case Placement::kCenterTop:
      return at(centerX, top);
    case Placement::kRightTop:
      return at(right, top);
    case Placement::kCenterRight:
      return at(right, centerY);
    case Placement::kRightBottom:
      return at(right, bottom);
    case Placement::kCenterBottom:
      return at(centerX, bottom);
    case Placement::kLeftBottom:
      return at(left, bottom);
    case Placement::kCenterLeft:
      return at(left, centerY);
    case Placement::kCenter: {
      const Resolution box = LogoBox(screen);
      const bool fits = image.width <= box.width && image.height <= box.height;
      return at(centerX, fits ? LogoCenterLine(screen) - image.height / 2 : centerY);
    }
    default:
      return at(left, top);
  }
}

}  // namespace

GraphicsOutputProtocol* LocateGraphicsOutput() {
  return engine::State().graphicsOutput = FindVideoDevice() ? LocateProtocol<GraphicsOutputProtocol>() : nullptr;
}

std::optional<Resolution> GetScreenResolution() {
  const GraphicsOutputProtocol* graphics = engine::State().graphicsOutput;
  if (!graphics || !graphics->mode || !graphics->mode->info) return std::nullopt;
  return ResolutionOf(*graphics->mode->info);
}

void SetClosestGraphicsMode(Resolution wanted) {
  GraphicsOutputProtocol* graphics = engine::State().graphicsOutput;
  if (!graphics) return;
  const auto mode = CheapestMode(*graphics, [wanted](Resolution offered) -> std::optional<int> {
    return std::abs(offered.width - wanted.width) + std::abs(offered.height - wanted.height);
  });
  if (mode) IgnoreError(graphics->SetMode(graphics, *mode));
}

void SelectGraphicsMode1024(GraphicsOutputProtocol& graphics) {
  for (uint32_t mode = 0; const std::optional<Resolution> offered = QueryResolution(graphics, mode); ++mode) {
    if (offered->width == kSafeResolution.width) return IgnoreError(graphics.SetMode(&graphics, mode));
  }
}

void SetNativeResolution() {
  const Handle device = FindVideoDevice();
  if (!device) return;
  std::optional<Resolution> preferred;
  if (const auto* display = HandleProtocol<efi::EdidActiveProtocol>(device)) {
    if (ReadQuietBoot() != QuietBoot::kScaledLogo) return textui::ClearGraphicsScreen();
    preferred = PreferredResolution(*display);
  }

  auto* graphics = HandleProtocol<GraphicsOutputProtocol>(device);
  const auto mode = CheapestMode(*graphics, [preferred](Resolution offered) -> std::optional<int> {
    if (offered == preferred) return 0;
    if (preferred && offered.width * preferred->height == offered.height * preferred->width) return 1;
    if (offered == kSafeResolution) return 2;
    return std::nullopt;
  });
  if (!mode) return;
  // Where the console draws through an instance of its own, that one has to learn of the change.
  if (GetScreenResolution() && graphics != engine::State().graphicsOutput) {
    SetClosestGraphicsMode(QueryResolution(*graphics, *mode).value_or(kSafeResolution));
  }
  if (graphics->mode->mode != *mode) IgnoreError(graphics->SetMode(graphics, *mode));
  textui::ClearGraphicsScreen();
}

void SetScreenMode(efi::ScreenMode mode) {
  if (auto* control = LocateProtocol<efi::ConsoleControlProtocol>()) IgnoreError(control->SetMode(control, mode));
}

gfx::Rect BltImage(const gfx::Bitmap& image, ImagePosition position) {
  const std::optional<Resolution> screen = GetScreenResolution();
  if (!screen) return {};
  const gfx::Rect whole = Place({image.width(), image.height()}, position, *screen);
  const gfx::Rect shown = whole.Intersection({0, 0, screen->width, screen->height});
  if (shown.empty()) return {};
  GraphicsOutputProtocol* graphics = engine::State().graphicsOutput;
  const Status status = graphics->Blt(
      graphics, const_cast<gfx::Pixel*>(image.row(0)), efi::BltOperation::kBufferToVideo, shown.left - whole.left,
      shown.top - whole.top, shown.left, shown.top, shown.width(), shown.height(), image.width() * sizeof(gfx::Pixel));
  return IsError(status) ? gfx::Rect{} : shown;
}

void FillRectangle(gfx::Rect area, efi::BltPixel color) {
  const std::optional<Resolution> screen = GetScreenResolution();
  if (!screen || !Post().logoShown()) return;
  area = area.Intersection({0, 0, screen->width, screen->height});
  if (area.empty()) return;
  GraphicsOutputProtocol* graphics = engine::State().graphicsOutput;
  IgnoreError(graphics->Blt(graphics, &color, efi::BltOperation::kVideoFill, 0, 0, area.left, area.top, area.width(),
                            area.height(), 0));
}

Result<gfx::Bitmap> ReadScreen(gfx::Rect area) {
  GraphicsOutputProtocol* graphics = engine::State().graphicsOutput;
  if (!graphics) return Status::kUnsupported;
  gfx::Bitmap pixels = TRY(gfx::Bitmap::Create(area.width(), area.height()));
  TRY(graphics->Blt(graphics, pixels.row(0), efi::BltOperation::kVideoToBuffer, area.left, area.top, 0, 0, area.width(),
                    area.height(), 0));
  return pixels;
}

}  // namespace zorv::post
