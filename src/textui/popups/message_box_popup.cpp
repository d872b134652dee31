#include "textui/popups/message_box_popup.h"

#include <algorithm>

#include "base/format.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "strings/text_screen.h"
#include "textui/drawing.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

using efi::MessageBoxStyle;
using efi::MessageBoxType;
using engine::PostStatus;

constexpr int kMaxWidth = 45;
constexpr int kMaxLabelWidth = 10;
// Around the text, in both directions: the frame and a blank cell on either side.
constexpr int kPadding = 4;
constexpr int kLegendPadding = 8;
constexpr int kComplete = 100;

Attribute ColorsOf(MessageBoxStyle style) {
  switch (style) {
    case MessageBoxStyle::kInverse:
      return kOnLightGray | kBlue;
    case MessageBoxStyle::kSuccess:
      return kOnGreen | kWhite;
    case MessageBoxStyle::kWarning:
    case MessageBoxStyle::kCritical:
      return kOnRed | kWhite;
    case MessageBoxStyle::kNote:
    case MessageBoxStyle::kQuestion:
      return kOnLightGray | kWhite;
    default:
      return kOnBlue | kWhite;
  }
}

std::vector<efi::StringId> ButtonIds(const MessageBoxOptions& options) {
  switch (efi::ButtonsOf(options.type)) {
    case MessageBoxType::kNoButtons:
    case MessageBoxType::kProgress:
      return {};
    case MessageBoxType::kOkCancel:
      return {str::kOk, str::kCancel};
    case MessageBoxType::kYesNo:
      return {str::kYes, str::kNo};
    case MessageBoxType::kCustom:
      return {options.buttons.begin(), options.buttons.end()};
    default:
      return {str::kOk};
  }
}

// The longest bar whose every block stands for a whole number of percent, give or take the last.
int EvenBarLength(int room) {
  int length = std::clamp(room, 1, kComplete);
  while (kComplete % length > 2) --length;
  return length;
}

}  // namespace

MessageBoxPopup::MessageBoxPopup(const efi::MessageRecord& message, const MessageBoxOptions& options)
    : PopupControl(Layout::kTitleOnFrame), type_(options.type), legend_(options.legend) {
  SetColors(ColorsOf(options.style));
  if (message.title != 0) SetTitle(engine::HiiText(message.strings, message.title));
  for (const efi::StringId id : ButtonIds(options))
    buttons_.emplace_back(CutToWidth(engine::EngineText(id), kMaxLabelWidth));

  Text text = engine::HiiText(message.strings, message.text);
  const int width = WidthFor(text);
  memo_.SetText(std::move(text));
  memo_.SetColors(colors());
  memo_.SetDimensions(width - 2, 0);
  if (IsError(memo_.SetAlignment(efi::AlignmentOf(type_)))) IgnoreError(memo_.SetAlignment(TextAlignment::kCenter));
  SetDimensions(width, memo_.GetControlHeight() + kPadding + ButtonRows());

  if (engine::State().postStatus == PostStatus::kGraphicalSetup) saved_ = SaveScreen();
  if (engine::State().postStatus == PostStatus::kBooting) {
    ClearGraphicsScreen();
    ClearScreen();
  }
}

MessageBoxPopup::~MessageBoxPopup() {
  if (engine::State().postStatus == PostStatus::kGraphicalSetup) RestoreScreen(std::move(saved_));
}

void MessageBoxPopup::SetProgress(size_t percent) { percent_ = static_cast<int>(std::min<size_t>(percent, kComplete)); }

Status MessageBoxPopup::Draw() {
  TRY(PopupControl::Draw());
  const CellRect box = area();
  if (ButtonRows() > 0) DrawSeparator(box.column, box.lastRow() - 2, box.width);
  DrawButtons();
  if (buttonLayout() == MessageBoxType::kProgress) DrawProgress();
  if (buttonLayout() == MessageBoxType::kNoButtons || buttonLayout() == MessageBoxType::kProgress) DrawLegend();

  memo_.SetPosition(box.column + 1, box.row + 2);
  memo_.SetDimensions(box.width - 2, box.height - 3 - ButtonRows());
  TRY(memo_.Draw());
  FlushScreen();
  return Status::kSuccess;
}

Status MessageBoxPopup::HandleAction(Action& action) {
  if (!action.key()) return Status::kUnsupported;
  switch (action.Meaning()) {
    case ControlAction::kLeft:
      if (selected_ > 0) --selected_;
      break;
    case ControlAction::kRight:
      if (selected_ + 1u < buttons_.size()) ++selected_;
      break;
    case ControlAction::kSelect:
      if (buttonLayout() != MessageBoxType::kNoButtons) answer_ = selected_;
      break;
    case ControlAction::kAbort:
      answer_ = efi::kAnswerDeclined;
      action.Clear();
      break;
    default:
      break;
  }
  return Status::kSuccess;
}

int MessageBoxPopup::ButtonRows() const { return buttonLayout() == MessageBoxType::kNoButtons ? 0 : 2; }

int MessageBoxPopup::WidthFor(TextView text) const {
  int width = std::max(WidestLine(text), TextWidth(title())) + kPadding;
  if (TextWidth(legend_) > width) width = TextWidth(legend_) + kLegendPadding;
  while (width < kMaxWidth && !ButtonsFit(width)) ++width;
  return std::min(width, kMaxWidth);
}

int MessageBoxPopup::ButtonOffset(size_t index, int width) const {
  const int count = static_cast<int>(buttons_.size());
  const int position = static_cast<int>(index);
  if (buttonLayout() == MessageBoxType::kCustom) {
    return position * (width / count) + std::max(width / count - TextWidth(buttons_[index]), 0) / 2;
  }
  return count == 1 ? width / 2 : (position + 1) * width / 3 - 2;
}

bool MessageBoxPopup::ButtonsFit(int width) const {
  int firstFree = 1;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (ButtonOffset(i, width) < firstFree) return false;
    firstFree = ButtonOffset(i, width) + TextWidth(buttons_[i]) + 1;
  }
  return firstFree <= width;
}

void MessageBoxPopup::DrawButtons() const {
  const CellRect box = area();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const int offset = std::max(ButtonOffset(i, box.width), 1);
    DrawString(box.column + offset, box.lastRow() - 1, buttons_[i], i == selected_ ? kWhite : colors());
  }
}

void MessageBoxPopup::DrawProgress() const {
  const CellRect box = area();
  DrawAlignedString(box.column, box.column + box.width, box.lastRow() - 2, TextAlignment::kCenter,
                    Format(u"%d%%", percent_), colors());
  const int room = box.width - 2;
  const int percentPerBlock = kComplete / EvenBarLength(room);
  const int blocks = percent_ == kComplete ? room : (percent_ + percentPerBlock - 1) / percentPerBlock;
  DrawRepeated(box.column + 1, box.lastRow() - 1, glyph::kFullBlock, std::min(blocks, room), background() | kCyan);
}

void MessageBoxPopup::DrawLegend() const {
  if (legend_.empty()) return;
  const CellRect box = area();
  DrawAlignedString(box.column, box.column + box.width, box.lastRow(), TextAlignment::kCenter,
                    OnFrameEdge(legend_, box.width), colors());
}

}  // namespace zorv::textui
