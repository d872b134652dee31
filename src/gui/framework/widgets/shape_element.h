// A horizontal line as thick as its view is high, in the view's foreground colour.
#pragma once

#include "gui/framework/widgets/widget.h"

namespace zorv::gui {

class CShapeElement : public CWidget {
 public:
  explicit CShapeElement(CView& parent);

  void Draw(gfx::Canvas& canvas) override;
};

}  // namespace zorv::gui
