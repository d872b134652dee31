/*
 * Holds the built-in colours and fetches the scheme in force through the hook.
 */
#include "textui/color_scheme.h"

#include "engine/hooks.h"
#include "textui/cells.h"

namespace zorv::textui {

ColorScheme& BuiltInColorScheme() {
  // One shared object, so a change made through the reference stays for later callers.
  static constinit ColorScheme colors{
      .pageBackground = kOnLightGray,
      .pageForeground = kDarkGray,
      .selectedTabBackground = kOnLightGray,
      .selectedTabForeground = kBlue,
      .focusedBackground = kOnLightGray,
      .focusedForeground = kWhite,
      .controlBackground = kOnLightGray,
      .controlForeground = kBlue,
      .promptBackground = kOnLightGray,
      .focusedPromptForeground = kWhite,
      .promptForeground = kBlue,
      .editBackground = kOnBlue,
      .editForeground = kWhite,
      .popupForeground = kWhite,
      .popupBackground = kOnBlue,
  };
  return colors;
}

void GetDefaultColorScheme(ColorScheme& colors) { colors = BuiltInColorScheme(); }

ColorScheme CurrentColorScheme() {
  // Starts from zero, not from the built-in colours: a field the hook leaves alone stays 0.
  ColorScheme colors{};
  engine::Hooks().getColorScheme(colors);
  return colors;
}

}  // namespace zorv::textui
