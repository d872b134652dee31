#include "textui/popups/memo_control.h"

#include <algorithm>

#include "textui/color_scheme.h"
#include "textui/drawing.h"
#include "textui/screen.h"
#include "textui/text_metrics.h"

namespace zorv::textui {

MemoControl::MemoControl(bool scrolls) : scrolls_(scrolls) {
  SetAttributes(kKeepAttribute, CurrentColorScheme().pageBackground);
}

void MemoControl::SetText(Text text) {
  if (text != text_) firstLine_ = 0;
  text_ = std::move(text);
}

Status MemoControl::SetAlignment(efi::TextAlignment alignment) {
  if (alignment > TextAlignment::kRight) return Status::kInvalidParameter;
  alignment_ = alignment;
  return Status::kSuccess;
}

int MemoControl::GetControlHeight() const { return static_cast<int>(WrapString(text_, area().width).size()); }

Status MemoControl::Draw() {
  const CellRect box = area();
  const std::vector<Text> lines = WrapString(text_, box.width);
  const int lineCount = static_cast<int>(lines.size());
  const int hiddenLines = std::max(lineCount - box.height, 0);
  firstLine_ = std::clamp(firstLine_, 0, hiddenLines);

  // A memo that can scroll owns the column to its right as well.
  const int blankWidth = box.width + (scrolls_ ? 1 : 0);
  for (int i = 0; i < box.height; ++i) {
    DrawRepeated(box.column, box.row + i, u' ', blankWidth, colors());
    if (firstLine_ + i >= lineCount) continue;
    DrawAlignedString(box.column, box.column + box.width, box.row + i, alignment_, lines[firstLine_ + i], colors());
  }
  MarkRowsDirty(box.row, box.lastRow());
  return Status::kSuccess;
}

Status MemoControl::HandleAction(Action& action) {
  const ControlAction meaning = action.KeyMeaning();
  if (scrolls_ && (meaning == ControlAction::kKeyK || meaning == ControlAction::kKeyM)) {
    firstLine_ += meaning == ControlAction::kKeyK ? -1 : 1;
    IgnoreError(Draw());
    FlushScreen();
  }
  return Status::kUnsupported;
}

}  // namespace zorv::textui
