// A label in a box that fits itself around the text: the main window's hint box. It starts hidden.
#pragma once

#include "gui/framework/widgets/label_widget.h"

namespace zorv::gui {

class CBoxedLabelWidget : public CWidget {
 public:
  explicit CBoxedLabelWidget(CView& parent);

  void SetText(TextView text);
  CLabelWidget& label() const { return label_; }

  void LayoutWidth() override;

 private:
  CLabelWidget& label_;
};

}  // namespace zorv::gui
