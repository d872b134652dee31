// The colours of the text console's popups and pages, as halves of text attributes: a foreground is in the low nibble
// and a background in the high one.
#pragma once

#include <cstdint>

namespace zorv::engine {

struct ColorScheme {
  uint8_t pageBackground;
  uint8_t pageForeground;
  uint8_t selectedTabBackground;
  uint8_t selectedTabForeground;
  uint8_t focusedBackground;
  uint8_t focusedForeground;
  uint8_t controlBackground;
  uint8_t controlForeground;
  uint8_t promptBackground;
  uint8_t focusedPromptForeground;
  uint8_t promptForeground;
  uint8_t editBackground;
  uint8_t editForeground;
  uint8_t popupForeground;
  uint8_t popupBackground;
};

}  // namespace zorv::engine
