// The scaler of the boot logo.
#pragma once

#include "gfx/bitmap.h"

namespace zorv::gfx {

// Stretches the red, green and blue of `source` over all of `destination`, in steps of 8.8 fixed point. The
// destination keeps its alpha bytes. Does nothing when either bitmap is empty.
void ScaleImageBilinear(const Bitmap& source, Bitmap& destination);

}  // namespace zorv::gfx
