// The buttons of the shortcut bar, each with a tooltip.
#pragma once

#include "gui/pages/page_builder.h"
#include "gui/pages/tooltip.h"

namespace zorv::gui {

NodePtr ShortcutButton(const Style& style, TextSource text, efi::StringId tooltip, Action onPress,
                       TooltipAtEdge atEdge = TooltipAtEdge::kLeftOut);

// Shows the name of the language in use, and opens the list of languages below itself.
NodePtr LanguageButton(const Style& style);

}  // namespace zorv::gui
