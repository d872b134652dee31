// The built-in colour scheme, and the one in force once the board has had its say.
#pragma once

#include "engine/color_scheme.h"

namespace zorv::textui {

using engine::ColorScheme;

// Writable, because a frame of the text-mode setup tints it while it creates its controls.
ColorScheme& BuiltInColorScheme();
// The default function of the colour scheme hook.
void GetDefaultColorScheme(ColorScheme& colors);
// What the hook gives.
ColorScheme CurrentColorScheme();

}  // namespace zorv::textui
