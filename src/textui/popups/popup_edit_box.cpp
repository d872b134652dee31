#include "textui/popups/popup_edit_box.h"

#include <algorithm>

#include "textui/console_cursor.h"
#include "textui/drawing.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

constexpr int kPadding = 4;
constexpr int kScreenMargin = 10;

}  // namespace

PopupEditBox::PopupEditBox(TextView prompt, TextEntry entry)
    : PopupControl(Layout::kWrappedTitle), entry_(std::move(entry)) {
  SetTitle(StripColorEscapes(prompt));
  const int wanted = std::max(TextWidth(title()), entry_.maxLength()) + kPadding;
  const int width = std::max(std::min(wanted, ScreenColumns() - kScreenMargin), kPadding);
  const int titleRows = std::max(static_cast<int>(WrapString(title(), width - 3).size()), 1);
  entryRows_ = entry_.maxLength() / (width - 2) + 1;
  SetDimensions(width, titleRows + entryRows_ + 1);
}

PopupEditBox::~PopupEditBox() { RestoreScreen(std::move(saved_)); }

Result<Secret> PopupEditBox::Run() {
  const auto input = TRY(ActionObject::Create());
  const ConsoleCursor cursor;
  while (!accepted_) {
    TRY(Draw());
    FlushScreen();
    cursor.ShowAt(cursor_, colors());
    if (auto action = input->GetAction()) IgnoreError(HandleAction(*action));
  }
  if (!*accepted_) return Status::kAborted;
  return entry_.text();
}

Status PopupEditBox::Draw() {
  TRY(PopupControl::Draw());
  const CellRect box = area();
  const int rows = std::min(entryRows_, box.height - 2);
  const std::vector<Text> lines = WrapString(entry_.Shown(), box.width - 2);

  // The end of the text, where the typing goes on, stays in view.
  int row = box.lastRow() - rows;
  cursor_ = {box.column + 1, row};
  for (size_t i = lines.size() - std::min<size_t>(lines.size(), rows); i < lines.size(); ++i, ++row) {
    DrawString(box.column + 1, row, lines[i], colors());
    cursor_ = {box.column + std::max(DrawnWidth(lines[i]), 1), row};
  }
  return Status::kSuccess;
}

Status PopupEditBox::HandleAction(Action& action) {
  if (!action.key() && !action.mouse()) return Status::kUnsupported;
  ControlAction meaning = action.Meaning();
  const bool click = meaning == ControlAction::kSelect || meaning == ControlAction::kMouse2;
  if (action.mouse() && click && !action.IsMouseInside(area())) meaning = ControlAction::kAbort;

  if (action.key()) entry_.HandleKey(*action.key(), meaning);
  if (meaning == ControlAction::kSelect || meaning == ControlAction::kAbort) {
    accepted_ = meaning == ControlAction::kSelect;
  }
  return Status::kSuccess;
}

}  // namespace zorv::textui
