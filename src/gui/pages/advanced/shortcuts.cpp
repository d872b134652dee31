#include "gui/pages/advanced/shortcuts.h"

#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "gui/framework/application.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/widgets/boxed_label_widget.h"
#include "gui/framework/widgets/properties.h"
#include "gui/pages/dialogs/language_popup.h"
#include "strings/advanced_mode.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr int kTooltipWidth = 115;
constexpr int kTooltipHeight = 25;
// Clear of the pointer's picture.
constexpr int kTooltipDrop = 32;
constexpr int kTooltipEdgeGap = 10;

void ShowTooltip(efi::StringId text, TooltipAtEdge atEdge) {
  const CView& screen = GetMainWindow().view();
  Point corner = GetApplication().pointerPosition();
  corner.y += kTooltipDrop;
  if (corner.x + kTooltipWidth >= screen.width() || corner.y + kTooltipHeight >= screen.height()) {
    if (atEdge == TooltipAtEdge::kLeftOut) return;
    corner.x = screen.width() - kTooltipWidth - kTooltipEdgeGap;
  }
  CBoxedLabelWidget& box = GetMainWindow().hintBox();
  box.view().SetBackgroundColor(palette::kDivider);
  box.label().view().SetForegroundColor(palette::kTextBright);
  box.view().SetPosition(corner.x, corner.y);
  box.view().SetSize(kTooltipWidth, kTooltipHeight);
  box.SetText(engine::EngineText(text));
  box.view().SetVisible(true);
}

void HideTooltip() { GetMainWindow().hintBox().view().SetVisible(false); }

}  // namespace

NodePtr ShortcutButton(const Style& style, TextSource text, efi::StringId tooltip, Action onPress,
                       TooltipAtEdge atEdge) {
  return Button(style | style::ReportHover, std::move(text), std::move(onPress),
                [tooltip, atEdge](bool inside) { inside ? ShowTooltip(tooltip, atEdge) : HideTooltip(); });
}

NodePtr LanguageButton(const Style& style) {
  const auto self = std::make_shared<std::weak_ptr<GuiNode>>();
  NodePtr button = ShortcutButton(style, engine::kLanguageNameId, str::kLanguageTooltip,
                                  [self] { ShowLanguagePopup(*self->lock()); });
  *self = button;
  return button;
}

}  // namespace zorv::gui
