// A framed box in the middle of the screen, with a title and perhaps a help text.
#pragma once

#include "base/text.h"
#include "textui/control_base.h"

namespace zorv::textui {

class PopupControl : public ControlBase {
 public:
  enum class Layout {
    kTitleOnFrame,  // With a shadow, and the title in the top of the frame.
    kWrappedTitle,  // The same, but the title starts at the left and takes the rows it needs.
    kBoxed,         // A title bar above the box and the help below it, outside area().
  };

  // In the colour scheme's popup colours.
  explicit PopupControl(Layout layout);

  void SetTitle(Text title) { title_ = std::move(title); }
  void SetHelp(Text help) { help_ = std::move(help); }

  // Shrinks the box until it fits the screen, centres it and draws it empty.
  Status Draw() override;

 protected:
  const Text& title() const { return title_; }
  // With the title bar and the help.
  CellRect OuterArea() const;
  // " text ", cut to leave the corners of a box this wide when it stands on its top or bottom edge.
  static Text OnFrameEdge(TextView text, int boxWidth);

 private:
  int RowsAbove() const;
  int RowsBelow() const;
  void Place();
  void DrawBoxedLayout() const;
  void DrawPopupTitle(int row) const;

  Layout layout_;
  Text title_;
  Text help_;
};

}  // namespace zorv::textui
