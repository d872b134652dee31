// F12: saves the screen as a BMP file on a USB drive.
#pragma once

namespace zorv::gui {

// Copies the screen at once, asks for the drive, and comes back with the same page in front.
void OnScreenCaptureKey();

}  // namespace zorv::gui
