// The boot logo, the pictures that come with it and the hint at the setup keys.
#pragma once

#include "post/screen/graphics.h"

namespace zorv::post {

// Firmware-volume files that the board provides.
inline constexpr Guid kQuietBootLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr Guid kSmallLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
inline constexpr Guid kHintPictureFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

enum class LogoSizing {
  kAsItIs,         // An image larger than the screen is left out.
  kMayChangeMode,  // For such an image the closest mode is tried first.
  kFitted,         // Scaled into two fifths of the screen's width and height.
};

// Draws a BMP or JPEG file, and returns the part of the screen that it covers.
Result<gfx::Rect> DrawLogoImage(ByteSpan file, ImagePosition position, LogoSizing sizing);

// The bodies of the quiet-boot hook. On a 4K screen the hint is a picture, since the font would be too small to read;
// where the board wants no hint it is painted over.
void DrawQuietBootLogo();
void ClearPostHintText();
void DrawQuietBootLogo4k();
void DrawPostHint4k();

// Goes back to the resolution in which the logo was drawn, if one was.
void RestoreLogoResolution();

}  // namespace zorv::post
