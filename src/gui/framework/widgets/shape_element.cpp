#include "gui/framework/widgets/shape_element.h"

#include "gfx/canvas.h"

namespace zorv::gui {

CShapeElement::CShapeElement(CView& parent) : CWidget(parent) { view().SetPaints(true); }

void CShapeElement::Draw(gfx::Canvas& canvas) { canvas.DrawColor(view().foregroundColor()); }

}  // namespace zorv::gui
