#include "textui/popups/popup_control.h"

#include <algorithm>

#include "textui/color_scheme.h"
#include "textui/drawing.h"
#include "textui/screen.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

constexpr int kTitleBarRows = 2;
// What a box too wide for the screen leaves free.
constexpr int kOversizeMargin = 10;
// A text on the frame has a blank on either side and leaves the corners free; one cut to fit also ends in "...".
constexpr int kOnFrameMargin = 4;
constexpr int kCutOnFrameMargin = 7;

// The screen's last row is never filled.
int UsableRows() { return ScreenRows() - 1; }

}  // namespace

PopupControl::PopupControl(Layout layout) : layout_(layout) {
  const ColorScheme scheme = CurrentColorScheme();
  SetAttributes(scheme.popupForeground, scheme.popupBackground);
}

Status PopupControl::Draw() {
  Place();
  if (layout_ == Layout::kBoxed) {
    DrawBoxedLayout();
  } else {
    DrawBox(area(), colors(), {.shadow = true});
    DrawPopupTitle(area().row);
  }
  MarkRowsDirty(OuterArea().row, OuterArea().lastRow() + 1);
  return Status::kSuccess;
}

CellRect PopupControl::OuterArea() const {
  return {area().column, area().row - RowsAbove(), area().width, RowsAbove() + area().height + RowsBelow()};
}

int PopupControl::RowsAbove() const { return layout_ == Layout::kBoxed && !title_.empty() ? kTitleBarRows : 0; }

int PopupControl::RowsBelow() const {
  if (layout_ != Layout::kBoxed) return 0;
  const int room = UsableRows() - RowsAbove() - area().height - 1;
  const int lines = std::min(static_cast<int>(SplitLines(help_).size()), room);
  return lines > 0 ? lines + 1 : 0;
}

void PopupControl::Place() {
  SetDimensions(area().width > ScreenColumns() ? ScreenColumns() - kOversizeMargin : area().width,
                std::min(area().height, UsableRows() - RowsAbove()));
  const int centredRow = (ScreenRows() - area().height) / 2;
  const int lowestRow = UsableRows() - RowsBelow() - area().height;
  SetPosition((ScreenColumns() - area().width) / 2, std::max(std::min(centredRow, lowestRow), RowsAbove()));
}

void PopupControl::DrawBoxedLayout() const {
  const CellRect box = area();
  const CellRect outer = OuterArea();
  FillArea(outer, colors());
  if (RowsAbove() > 0) DrawBoxBorder({box.column, outer.row, box.width, kTitleBarRows + 1});
  if (RowsBelow() > 0) DrawBoxBorder({box.column, box.lastRow(), box.width, RowsBelow() + 1});
  DrawBoxBorder(outer);
  DrawPopupTitle(box.row - 1);

  int row = box.lastRow();
  for (TextView line : SplitLines(help_)) {
    if (++row >= outer.lastRow()) break;
    DrawAlignedString(box.column + 1, box.lastColumn(), row, TextAlignment::kCenter, Ellipsize(line, box.width - 2),
                      colors());
  }
}

Text PopupControl::OnFrameEdge(TextView text, int boxWidth) {
  return u' ' + Ellipsize(text, boxWidth - kOnFrameMargin, boxWidth - kCutOnFrameMargin) + u' ';
}

void PopupControl::DrawPopupTitle(int row) const {
  if (title_.empty()) return;
  const CellRect box = area();
  if (layout_ == Layout::kWrappedTitle) {
    DrawMultiLineString({box.column + 2, row, box.width - 3, box.height - 2}, title_, kKeepAttribute);
  } else {
    DrawAlignedString(0, ScreenColumns(), row, TextAlignment::kCenter, OnFrameEdge(title_, box.width), kKeepAttribute);
  }
}

}  // namespace zorv::textui
