#include "textui/popups/popup_selection.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "textui/drawing.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

using efi::MenuItemKind;

// The frame and a blank on either side of an entry.
constexpr int kPadding = 4;
constexpr int kTitlePadding = 7;
// What the widest entry, the widest title and the tallest box leave free of the screen.
constexpr int kEntryMargin = 6;
constexpr int kTitleMargin = 9;
constexpr int kRowMargin = 10;
constexpr int kScrollBarWidth = 1;

}  // namespace

PopupSelection::PopupSelection(Mode mode, efi::HiiHandle strings, Callback callback)
    : PopupControl(mode == Mode::kMenu ? Layout::kBoxed : Layout::kTitleOnFrame),
      mode_(mode),
      strings_(strings),
      callback_(std::move(callback)) {}

PopupSelection::~PopupSelection() { RestoreScreen(std::move(saved_)); }

void PopupSelection::Load(TextView newTitle, Text help, std::vector<Entry> entries) {
  // The box may shrink, so the next Draw starts from the screen as it was without it.
  if (!entries_.empty()) {
    CopyToActiveScreen(saved_);
    MarkAllRowsDirty();
  }
  entries_ = std::move(entries);
  listedCount_ = static_cast<int>(std::ranges::count_if(entries_, &Entry::isListed));

  int width = 0;
  for (const Entry& entry : entries_) {
    if (entry.isListed() && !IsSeparator(entry))
      width = std::max(width, TextWidth(engine::HiiText(strings_, entry.text)));
  }
  width = std::min(width, ScreenColumns() - kEntryMargin);
  SetTitle(Text{CutToWidth(newTitle, ScreenColumns() - kTitleMargin)});
  if (!title().empty()) width = std::max(width, TextWidth(title()) + kTitlePadding);
  if (!help.empty()) width = std::max(width, WidestLine(help) + kPadding);
  SetHelp(std::move(help));

  const int height = std::min(listedCount_ + 2, std::max(ScreenRows() - kRowMargin, 3));
  SetDimensions(width + kPadding + (height < listedCount_ + 2 ? kScrollBarWidth : 0), height);
}

int PopupSelection::WidthFor(int entryWidth, bool withScrollBar) {
  return std::min(entryWidth, ScreenColumns() - kEntryMargin) + kPadding + (withScrollBar ? kScrollBarWidth : 0);
}

bool PopupSelection::IsSelectable(int index) const {
  return index >= 0 && index < listedCount_ && entries_[index].kind != MenuItemKind::kDisabled &&
         !IsSeparator(entries_[index]);
}

void PopupSelection::MoveSelection(int direction) {
  for (int steps = 1; steps <= listedCount_; ++steps) {
    const int index = (selected_ + direction * steps + listedCount_) % listedCount_;
    if (IsSelectable(index)) return Select(index);
  }
}

Status PopupSelection::Draw() {
  TRY(PopupControl::Draw());
  FollowSelection();
  for (int index = firstVisible_; index < std::min(firstVisible_ + visibleRows(), listedCount_); ++index) {
    DrawEntry(index);
  }
  if (hasScrollBar()) DrawScrollBar();
  return Status::kSuccess;
}

Status PopupSelection::HandleAction(Action& action) {
  if (!action.key()) return Status::kUnsupported;
  const ControlAction meaning = action.Meaning();
  if (meaning == ControlAction::kUp || meaning == ControlAction::kDown) {
    MoveSelection(meaning == ControlAction::kUp ? -1 : 1);
  } else if (meaning == ControlAction::kSelect) {
    if (selected_ < std::ssize(entries_)) callback_(selected_);
  } else if (meaning == ControlAction::kAbort) {
    callback_(std::nullopt);
  } else if (mode_ == Mode::kMenu) {
    HandleHotKey(*action.key());
  } else if (meaning == ControlAction::kPageUp || meaning == ControlAction::kPageDown) {
    const int page = (visibleRows() - 1) * (meaning == ControlAction::kPageUp ? -1 : 1);
    selected_ = std::max(std::min(selected_ + page, listedCount_ - 1), 0);
  }
  return Status::kSuccess;
}

// A step past the window's edge scrolls by one; a jump further down starts the window at the selection.
void PopupSelection::FollowSelection() {
  const int firstBelow = firstVisible_ + visibleRows();
  if (selected_ < firstVisible_) {
    firstVisible_ = selected_;
  } else if (selected_ >= firstBelow) {
    const bool endsWindow = selected_ == firstBelow || selected_ + visibleRows() > listedCount_;
    firstVisible_ = endsWindow ? selected_ - visibleRows() + 1 : selected_;
  }
  firstVisible_ = std::max(std::min(firstVisible_, listedCount_ - visibleRows()), 0);
}

void PopupSelection::DrawEntry(int index) const {
  const CellRect box = area();
  const Entry& entry = entries_[index];
  if (!IsSeparator(entry)) {
    const Attribute enabled = index == selected_ ? kWhite : colors();
    const Text text = engine::HiiText(strings_, entry.text);
    DrawString(box.column + 2, RowOf(index),
               CutToWidth(text, box.width - kPadding - (hasScrollBar() ? kScrollBarWidth : 0)),
               entry.kind == MenuItemKind::kDisabled ? background() | kLightGray : enabled);
  } else if (hasScrollBar()) {
    DrawString(box.column, RowOf(index), glyph::kLeftJoin + Text(box.width - kPadding, glyph::kHorizontal),
               kKeepAttribute);
  } else {
    DrawSeparator(box.column, RowOf(index), box.width);
  }
}

void PopupSelection::DrawScrollBar() const {
  const CellRect box = area();
  const int column = box.lastColumn() - 1;
  const int track = visibleRows() - 2;
  // However long the list is, one cell of the thumb stays in sight.
  const int thumbStart = std::min(firstVisible_ * visibleRows() / listedCount_, track - 1);
  const int thumbEnd = std::max((firstVisible_ + visibleRows() - 1) * visibleRows() / listedCount_, thumbStart + 1);
  for (int i = 0; i < track; ++i) {
    const bool thumb = i >= thumbStart && i < thumbEnd;
    DrawRepeated(column, box.row + 2 + i, thumb ? glyph::kFullBlock : glyph::kLightShade, 1, colors());
  }
  DrawRepeated(column, box.row + 1, glyph::kUp, 1, colors());
  DrawRepeated(column, box.lastRow() - 1, glyph::kDown, 1, colors());
}

void PopupSelection::HandleHotKey(const efi::KeyRecord& key) {
  const int count = static_cast<int>(entries_.size());
  for (int step = 0; step < count; ++step) {
    const int index = (selected_ + step) % count;
    const Entry& entry = entries_[index];
    if (entry.hotKey == efi::MessageBoxHotKey{} || !KeyMatches(key, entry.hotKey)) continue;
    if (IsSelectable(index)) selected_ = index;
    if (IsSelectable(index) || entry.kind == MenuItemKind::kHotKeyOnly) return callback_(index);
  }
}

}  // namespace zorv::textui
