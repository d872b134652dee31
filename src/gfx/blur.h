// The blur behind dialogs.
#pragma once

#include "gfx/bitmap.h"

namespace zorv::gfx {

// Averages every pixel over a square of 21 x 21, repeating the edge pixels, and makes it opaque. Without memory for
// its work the bitmap stays as it is.
void BoxBlur(Bitmap& bitmap);

}  // namespace zorv::gfx
