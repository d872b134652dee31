// Makes the control that a node asks for. The controls lie a layer above, which fills the table.
#pragma once

#include <cstdint>

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

enum class ControlTypeCode : uint16_t {
  kTextLabel = 1001,
  kButton,
  kCheckBox,
  kListBox,
  kPictureBox,
  kEditBox,
  kBareView,
  kDropDown,
  kDialGauge,
  kDateField,
  kTimeField,
  kProgressBar,
  kSelectableItem,
  kNoControl,
  kClock,
  kLineGraph,
  kLabeledPicture,
  kShape,
  kAnimatedImage,
  kAnimatedImageButton,
  kImageButton,
  kTextIconItem,

  kPage = 2001,
  kVerticalList,
  kHorizontalList,
  kStatementRow,
  kSlideOutPanel,
  kGrid,
  kDragList,
  kTreeNode,
  kFanCurveChart,
  kDialogPage,
  kSetupPage,
};

using ControlConstructor = CControl& (*)(CView& parent);

void RegisterControl(ControlTypeCode code, ControlConstructor constructor);

template <class Control>
void RegisterControl(ControlTypeCode code) {
  RegisterControl(code, [](CView& parent) -> CControl& { return Create<Control>(parent); });
}

// Null for a code without a control.
CControl* WidgetFactory(ControlTypeCode code, CView& parent);

}  // namespace zorv::gui
