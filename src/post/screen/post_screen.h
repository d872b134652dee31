// The screen of POST: the quiet-boot logo, or a text screen for messages with a small logo above them.
#pragma once

#include "gfx/bitmap.h"

namespace zorv::post {

// At the driver's start: empties the message area and looks for the operating system's request for setup.
Status InitPostTextState();

// Once per boot, when the consoles are there: asks for the boot password, draws the screen and starts watching keys.
void InitPostScreen();
// Follows it when the consoles have arrived ahead of the boot flow.
void PreparePostHotKeys();

void DrawTextPostScreen();
// The user wants to see the messages behind it.
void HideLogo();

// For a prompt that interrupts POST. The picture is empty when no logo is shown; the text screen is then drawn anew.
gfx::Bitmap SaveGraphicsScreen();
void RestoreGraphicsScreen(const gfx::Bitmap& saved);

}  // namespace zorv::post
