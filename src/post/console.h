// The small things that POST does to the text console itself.
#pragma once

#include "textui/screen.h"

namespace zorv::post {

struct TextModeSize {
  int columns = textui::kFallbackColumns;
  int rows = textui::kFallbackRows;

  bool operator==(const TextModeSize&) const = default;
};

// The fallback size when the console cannot say.
TextModeSize QueryTextMode();

// Throws away the keys typed so far.
void ResetConsoleInput();

}  // namespace zorv::post
