#include "gui/pages/advanced/shortcuts.h"

#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "gui/framework/application.h"
#include "gui/framework/widgets/properties.h"
#include "gui/pages/dialogs/language_popup.h"
#include "strings/advanced_mode.h"

namespace zorv::gui {

NodePtr ShortcutButton(const Style& style, TextSource text, efi::StringId tooltip, Action onPress,
                       TooltipAtEdge atEdge) {
  return Button(style | style::ReportHover, std::move(text), std::move(onPress), [tooltip, atEdge](bool inside) {
    if (!inside) return HideTooltip();
    ShowTooltip(engine::EngineText(tooltip), GetApplication().pointerPosition(), kTooltipWidth, atEdge);
  });
}

NodePtr LanguageButton(const Style& style) {
  const auto self = std::make_shared<std::weak_ptr<GuiNode>>();
  NodePtr button = ShortcutButton(style, engine::kLanguageNameId, str::kLanguageTooltip,
                                  [self] { ShowLanguagePopup(*self->lock()); });
  *self = button;
  return button;
}

}  // namespace zorv::gui
