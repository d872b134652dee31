#include "textui/setup/text_frame.h"

#include <algorithm>
#include <numeric>

#include "textui/drawing.h"
#include "textui/screen.h"
#include "textui/setup/controls/registry.h"
#include "textui/setup/scroll_bar.h"
#include "textui/setup/text_application.h"
#include "textui/text_layout.h"

namespace zorv::textui {

Status TextFrame::AddControl(engine::ControlPtr record) {
  std::unique_ptr<SetupControl> control = CreateControl(application_, std::move(record));
  if (!control) return Status::kUnsupported;

  const CellRect frame = descriptor_.area;
  const int margin = CurrentTextLayout().frameMargin;
  control->SetPosition(frame.column + margin, frame.row);
  control->SetDimensions(frame.width - margin - (isList() ? 2 : 0), 1);
  controls_.push_back(std::move(control));
  if (!focus_) Focus(count() - 1);
  return Status::kSuccess;
}

void TextFrame::SetContent(std::unique_ptr<SetupControl> control) {
  const CellRect frame = descriptor_.area;
  control->SetPosition(frame.column, frame.row);
  control->SetDimensions(frame.width, frame.height);
  control->SetAttributes(descriptor_.foreground, descriptor_.background);
  controls_.push_back(std::move(control));
  focus_ = 0;
}

void TextFrame::FocusFirstControl() {
  firstVisible_ = 0;
  for (int index = 0; index < count() && !Focus(index);) ++index;
}

void TextFrame::FocusQuestion(efi::QuestionId id) {
  const auto found = std::ranges::find(controls_, id, [](const auto& control) { return control->record().questionId; });
  if (found != controls_.end()) Focus(static_cast<int>(found - controls_.begin()));
}

Status TextFrame::Draw() {
  if (busy()) return focused()->Draw();

  const CellRect frame = descriptor_.area;
  for (int row = frame.row; row < frame.row + std::max(frame.height - 1, 1); ++row) {
    // A list also blanks the column of its scroll bar.
    DrawRepeated(frame.column, row, u' ', frame.width + (isList() ? 1 : 0),
                 descriptor_.foreground | descriptor_.background);
  }
  MarkRowsDirty(frame.row, frame.lastRow());
  if (controls_.empty()) return Status::kUnsupported;
  if (!isList()) return controls_.front()->Draw();
  DrawList();
  return Status::kSuccess;
}

Status TextFrame::HandleAction(Action& action) {
  if (action.isTick()) {
    bool changed = false;
    for (const auto& control : controls_) changed |= control->HandleAction(action) == Status::kSuccess;
    return changed ? Status::kSuccess : Status::kUnsupported;
  }
  if (!action.key() || controls_.empty()) return Status::kUnsupported;
  if (focused() && focused()->HandleAction(action) == Status::kSuccess) return Status::kSuccess;

  // While the page contradicts itself, no key leads away from the control that can mend it.
  const bool meaningful = action.Meaning() != ControlAction::kNone || application_.IsHotKey(action);
  if (meaningful && application_.RunInconsistentCheck()) action.Clear();
  return isList() ? Navigate(action.Meaning()) : Status::kUnsupported;
}

void TextFrame::MeasureControls() {
  rows_.clear();
  for (const auto& control : controls_) {
    // A control taller than the frame is cut, so that each can come into view.
    const int rows = control->IsShown() ? std::clamp(control->GetControlHeight(), 1, descriptor_.area.height - 1) : 0;
    if (rows > 0) control->SetDimensions(control->area().width, rows);
    rows_.push_back(rows);
  }
}

int TextFrame::RowsBefore(int index) const { return std::accumulate(rows_.begin(), rows_.begin() + index, 0); }

std::optional<int> TextFrame::NextShown(int index, Direction direction) const {
  for (index += direction; index >= 0 && index < count(); index += direction) {
    if (rows_[index] > 0) return index;
  }
  return std::nullopt;
}

void TextFrame::FillFrom(int index, Direction direction) {
  firstVisible_ = lastVisible_ = index;
  int used = rows_[index];
  for (auto next = NextShown(index, direction); next; next = NextShown(*next, direction)) {
    used += rows_[*next];
    if (used >= descriptor_.area.height) break;
    Edge(direction) = *next;
  }
}

void TextFrame::LayOut() {
  MeasureControls();
  if (focused() && !focused()->AcceptsFocus()) DropFocus();
  const bool allFit = RowsBefore(count()) < descriptor_.area.height;
  FillFrom(allFit ? 0 : std::min(firstVisible_, focus_.value_or(firstVisible_)), kDown);
  if (focus_ > lastVisible_) FillFrom(*focus_, kUp);
  // Everything from the first visible control on has been hidden.
  if (RowsBefore(firstVisible_) == RowsBefore(count())) FillFrom(count() - 1, kUp);
  if (!focus_) FocusVisible(firstVisible_, kDown);
}

void TextFrame::DrawList() {
  LayOut();
  int row = descriptor_.area.row;
  for (int index = firstVisible_; index <= lastVisible_; row += rows_[index++]) {
    if (rows_[index] == 0) continue;
    controls_[index]->SetPosition(controls_[index]->area().column, row);
    IgnoreError(controls_[index]->Draw());
  }
  if (const int total = RowsBefore(count()); total >= descriptor_.area.height) {
    DrawScrollBar(descriptor_.area, {total, RowsBefore(firstVisible_), RowsBefore(lastVisible_),
                                     !NextShown(lastVisible_, kDown), firstVisible_ > 0});
  }
}

bool TextFrame::Focus(int index) {
  if (!controls_[index]->AcceptsFocus()) return false;
  if (focus_ != index) {
    DropFocus();
    focus_ = index;
    focused()->SetFocus(true);
  }
  return true;
}

void TextFrame::DropFocus() {
  if (focused()) focused()->SetFocus(false);
  focus_.reset();
}

bool TextFrame::FocusVisible(int index, Direction direction) {
  for (; index >= firstVisible_ && index <= lastVisible_; index += direction) {
    if (Focus(index)) return true;
  }
  return false;
}

Status TextFrame::MoveFocus(Direction direction) {
  if (focus_ && FocusVisible(*focus_ + direction, direction)) return Status::kSuccess;

  if (const auto beyond = NextShown(Edge(direction), direction)) {
    FillFrom(*beyond, Opposite(direction));
    Focus(*beyond);
  } else if (const auto wrapped = NextShown(direction == kDown ? -1 : count(), direction)) {
    FillFrom(*wrapped, direction);
    FocusVisible(*wrapped, direction);
  } else {
    return Status::kUnsupported;
  }
  if (focus_ && (*focus_ < firstVisible_ || *focus_ > lastVisible_)) DropFocus();
  return Status::kSuccess;
}

bool TextFrame::Page(Direction direction) {
  const auto beyond = NextShown(Edge(direction), direction);
  if (beyond) {
    FillFrom(*beyond, direction);
    if (!NextShown(Edge(direction), direction)) FillFrom(Edge(direction), Opposite(direction));
  }
  if (!FocusVisible(Edge(direction), Opposite(direction))) DropFocus();
  return beyond.has_value();
}

Status TextFrame::Navigate(ControlAction meaning) {
  using Key = ControlAction;
  const bool upwards = meaning == Key::kUp || meaning == Key::kPageUp || meaning == Key::kHome;
  const bool downwards = meaning == Key::kDown || meaning == Key::kPageDown || meaning == Key::kEnd;
  if (!upwards && !downwards) return Status::kUnsupported;

  LayOut();
  const Direction direction = upwards ? kUp : kDown;
  if (meaning == Key::kUp || meaning == Key::kDown) return MoveFocus(direction);
  const bool toTheEnd = meaning == Key::kHome || meaning == Key::kEnd;
  while (Page(direction) && toTheEnd) {
  }
  return Status::kSuccess;
}

}  // namespace zorv::textui
