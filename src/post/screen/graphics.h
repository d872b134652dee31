// The graphics screen as POST uses it: modes, and pictures placed on it.
#pragma once

#include <optional>

#include "gfx/bitmap.h"
#include "uefi/console_control.h"
#include "uefi/graphics_output.h"
#include "uefi/oem_badging.h"

namespace zorv::post {

struct Resolution {
  int width = 0;
  int height = 0;

  bool operator==(const Resolution&) const = default;
};

// Operating systems expect a boot logo no larger than this, centred on this line: at the screen's golden section.
constexpr Resolution LogoBox(Resolution screen) { return {screen.width * 4 / 10, screen.height * 4 / 10}; }
constexpr int LogoCenterLine(Resolution screen) { return screen.height * 382 / 1000; }

// Sets and returns State().graphicsOutput: null unless some instance belongs to a real device.
efi::GraphicsOutputProtocol* LocateGraphicsOutput();
std::optional<Resolution> GetScreenResolution();

void SetClosestGraphicsMode(Resolution wanted);
// The first mode that is 1024 pixels wide, whatever its height.
void SelectGraphicsMode1024(efi::GraphicsOutputProtocol& graphics);
// The display's own resolution, or else its aspect ratio, or else 1024 x 768. Leaves the screen black.
void SetNativeResolution();

// Does nothing without the Console Control protocol.
void SetScreenMode(efi::ScreenMode mode);

struct ImagePosition {
  efi::Placement placement = efi::Placement::kCustom;
  int64_t x = 0;
  int64_t y = 0;
};

// Draws the part of the image that falls on the screen, and returns where that is.
gfx::Rect BltImage(const gfx::Bitmap& image, ImagePosition position);
// Only while the quiet-boot logo is shown.
void FillRectangle(gfx::Rect area, efi::BltPixel color);
// Fails for an area that is empty or not wholly on the screen.
Result<gfx::Bitmap> ReadScreen(gfx::Rect area);

}  // namespace zorv::post
