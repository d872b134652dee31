// The short text that appears below the pointer, in the main window's hint box.
#pragma once

#include "base/text.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gui {

inline constexpr int kTooltipWidth = 115;

// What becomes of a tooltip that would reach past the edge of the screen.
enum class TooltipAtEdge { kLeftOut, kMovedIn };

// The anchor is in screen pixels.
void ShowTooltip(TextView text, Point anchor, int width, TooltipAtEdge atEdge = TooltipAtEdge::kLeftOut);
void HideTooltip();

}  // namespace zorv::gui
