#include "gui/controls/control_table.h"

#include "gui/controls/basic/button.h"
#include "gui/controls/basic/check_box.h"
#include "gui/controls/basic/clock.h"
#include "gui/controls/basic/shape.h"
#include "gui/controls/basic/text_icon_item.h"
#include "gui/controls/basic/text_label.h"
#include "gui/controls/containers/drag_list_container.h"
#include "gui/controls/containers/grid_container.h"
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/page_container.h"
#include "gui/controls/containers/slide_out_panel.h"
#include "gui/controls/containers/statement_row_container.h"
#include "gui/controls/containers/tree_node_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/controls/display/animated_image.h"
#include "gui/controls/display/animated_image_button.h"
#include "gui/controls/display/dial_gauge.h"
#include "gui/controls/display/line_graph.h"
#include "gui/controls/display/picture_box.h"
#include "gui/controls/display/progress_bar.h"
#include "gui/controls/entry/date_field.h"
#include "gui/controls/entry/edit_box.h"
#include "gui/controls/entry/time_field.h"
#include "gui/controls/lists/drop_down.h"
#include "gui/controls/lists/list_box.h"
#include "gui/controls/lists/list_item.h"
#include "gui/framework/nodes/widget_factory.h"

namespace zorv::gui {

void RegisterControls() {
  using enum ControlTypeCode;
  RegisterControl<CTextLabel>(kTextLabel);
  RegisterControl<CButton>(kButton);
  RegisterControl<CCheckBox>(kCheckBox);
  RegisterControl<CListBox>(kListBox);
  RegisterControl<CPictureBox>(kPictureBox);
  RegisterControl<CEditBox>(kEditBox);
  RegisterControl<CDropDown>(kDropDown);
  RegisterControl<CDialGauge>(kDialGauge);
  RegisterControl<CDateField>(kDateField);
  RegisterControl<CTimeField>(kTimeField);
  RegisterControl<CProgressBar>(kProgressBar);
  RegisterControl<CSelectableItem>(kSelectableItem);
  RegisterControl<CClock>(kClock);
  RegisterControl<CLineGraph>(kLineGraph);
  RegisterControl<CLabeledPicture>(kLabeledPicture);
  RegisterControl<CShape>(kShape);
  RegisterControl<CAnimatedImage>(kAnimatedImage);
  RegisterControl<CAnimatedImageButton>(kAnimatedImageButton);
  RegisterControl<CImageButton>(kImageButton);
  RegisterControl<CTextIconItem>(kTextIconItem);

  RegisterControl<CPageContainer>(kPage);
  RegisterControl<CVerticalListContainer>(kVerticalList);
  RegisterControl<CHorizontalListContainer>(kHorizontalList);
  RegisterControl<CStatementRowContainer>(kStatementRow);
  RegisterControl<CSlideOutPanel>(kSlideOutPanel);
  RegisterControl<CGridContainer>(kGrid);
  RegisterControl<CDragListContainer>(kDragList);
  RegisterControl<CTreeNodeContainer>(kTreeNode);
  RegisterControl<CDialogPageContainer>(kDialogPage);
  RegisterControl<CZorvSetupPageContainer>(kSetupPage);
}

}  // namespace zorv::gui
