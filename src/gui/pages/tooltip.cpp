#include "gui/pages/tooltip.h"

#include "gui/framework/screen/main_window.h"
#include "gui/framework/widgets/boxed_label_widget.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr int kTooltipHeight = 25;
// Clear of the pointer's picture.
constexpr int kTooltipDrop = 32;
constexpr int kTooltipEdgeGap = 10;

}  // namespace

void ShowTooltip(TextView text, Point anchor, int width, TooltipAtEdge atEdge) {
  const CView& screen = GetMainWindow().view();
  Point corner{anchor.x, anchor.y + kTooltipDrop};
  if (corner.x + kTooltipWidth >= screen.width() || corner.y + kTooltipHeight >= screen.height()) {
    if (atEdge == TooltipAtEdge::kLeftOut) return HideTooltip();
    corner.x = screen.width() - width - kTooltipEdgeGap;
  }
  CBoxedLabelWidget& box = GetMainWindow().hintBox();
  box.view().SetBackgroundColor(palette::kDivider);
  box.label().view().SetForegroundColor(palette::kTextBright);
  box.view().SetPosition(corner.x, corner.y);
  box.view().SetSize(width, kTooltipHeight);
  box.SetText(text);
  box.view().SetVisible(true);
}

void HideTooltip() { GetMainWindow().hintBox().view().SetVisible(false); }

}  // namespace zorv::gui
