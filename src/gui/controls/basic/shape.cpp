#include "gui/controls/basic/shape.h"

#include "gui/framework/widgets/shape_element.h"

namespace zorv::gui {
namespace {

constexpr int kThickness = 2;

}  // namespace

CShape::CShape(CView& parent) : CControl(parent), line_(Create<CShapeElement>(contentView()).view()) {
  // A line has no text colour to inherit: without a colour of its own it is white.
  theme().text.normal = 0;
  line_.SetForegroundColor(gfx::kWhite);
  line_.SetHeight(kThickness);
}

void CShape::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  line_.SetForegroundColor(theme().text.normal != 0 ? theme().text.normal : gfx::kWhite);
}

void CShape::LayoutWidth() {
  CControl::LayoutWidth();
  line_.SetWidth(contentView().width());
}

void CShape::LayoutHeight() {
  CControl::LayoutHeight();
  line_.SetY(contentView().height() / 2);
}

}  // namespace zorv::gui
