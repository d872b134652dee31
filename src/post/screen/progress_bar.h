// The bar that other modules advance over the quiet-boot logo while they work.
#pragma once

#include "base/result.h"

namespace zorv::post {

// In pixels. The width is rounded down to a whole number of steps.
Status InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps);
// A step past the end is counted but not drawn. kUnsupported while there is no bar.
Status AdvanceProgressBar();

// Once the logo is there: lets the bar be drawn, and draws the first step of one that was set up earlier.
void ShowProgressBar();

}  // namespace zorv::post
