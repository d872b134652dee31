// The input box: a field for each of the caller's items, filled in one after the other.
#include <algorithm>
#include <span>

#include "engine/hii/strings.h"
#include "textui/console_cursor.h"
#include "textui/drawing.h"
#include "textui/popups/dialogs.h"
#include "textui/popups/popup_control.h"
#include "textui/popups/text_entry.h"
#include "textui/screen.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

using efi::InputBoxItem;
using efi::InputFilter;

// Of the box's width, what prompts and fields leave free; half of it lies before the fields.
constexpr int kPadding = 12;
constexpr int kTitlePadding = 8;
constexpr int kPromptGap = 2;

// The caller's text need not be terminated when it fills the field.
TextView InitialText(const InputBoxItem& item) {
  const TextView room{item.value, item.maxLength};
  size_t length = 0;
  while (length < room.size() && room[length] != 0) ++length;
  return room.substr(0, length);
}

class InputBox : public PopupControl {
 public:
  InputBox(efi::HiiHandle strings, efi::StringId title, std::span<const InputBoxItem> items,
           efi::InputKeyCallback acceptKey);

  bool FitsScreen() const { return area().width <= ScreenColumns() - 2 && area().height <= ScreenRows() - 2; }
  // Stores the texts in the items, unless the user leaves with Escape.
  Status Run();

  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  struct Field {
    const InputBoxItem& item;
    Text prompt;
    TextEntry entry;
  };

  CellPosition FieldPosition(size_t index) const {
    return {area().column + fieldOffset_, area().row + 1 + static_cast<int>(index)};
  }
  void DrawTextInputField(size_t index) const;
  bool PassesFilter(char16_t character) const;

  std::vector<Field> fields_;
  efi::InputKeyCallback acceptKey_;
  int fieldOffset_;
  size_t focus_ = 0;
  std::optional<Status> result_;
};

InputBox::InputBox(efi::HiiHandle strings, efi::StringId titleId, std::span<const InputBoxItem> items,
                   efi::InputKeyCallback acceptKey)
    : PopupControl(Layout::kBoxed), acceptKey_(acceptKey) {
  SetTitle(engine::HiiText(strings, titleId));
  int promptWidth = 0;
  int fieldWidth = 0;
  for (const InputBoxItem& item : items) {
    fields_.push_back(
        {item, engine::HiiText(strings, item.prompt), {InitialText(item), item.maxLength, item.hidden != 0}});
    promptWidth = std::max(promptWidth, TextWidth(fields_.back().prompt));
    fieldWidth = std::max<int>(fieldWidth, item.maxLength);
  }

  int width = promptWidth + fieldWidth + kPadding;
  fieldOffset_ = promptWidth + kPadding / 2;
  if (TextWidth(title()) > width) {
    width = TextWidth(title()) + kTitlePadding;
    fieldOffset_ = promptWidth + (width - fieldWidth - promptWidth - kPromptGap) / 2;
  }
  SetDimensions(width, static_cast<int>(items.size()) + 2);
}

Status InputBox::Run() {
  const auto input = TRY(ActionObject::Create());
  const ConsoleCursor cursor;
  SavedScreen saved = SaveScreen();
  while (!result_) {
    IgnoreError(Draw());
    FlushScreen();
    const CellPosition field = FieldPosition(focus_);
    cursor.ShowAt({field.column + static_cast<int>(fields_[focus_].entry.text().size()), field.row}, colors());
    if (auto action = input->GetAction()) IgnoreError(HandleAction(*action));
  }
  RestoreScreen(std::move(saved));

  TRY(*result_);
  for (const Field& field : fields_) CopyText({field.item.value, field.item.maxLength + 1u}, field.entry.text().view());
  return Status::kSuccess;
}

Status InputBox::Draw() {
  TRY(PopupControl::Draw());
  for (size_t index = 0; index < fields_.size(); ++index) DrawTextInputField(index);
  return Status::kSuccess;
}

Status InputBox::HandleAction(Action& action) {
  using enum ControlAction;
  const efi::KeyRecord* key = action.key();
  if (!key) return Status::kUnsupported;

  const ControlAction meaning = action.Meaning();
  const size_t last = fields_.size() - 1;
  if (meaning == kUp && focus_ > 0) --focus_;
  if ((meaning == kDown || meaning == kNext) && focus_ < last) ++focus_;
  if (meaning == kHome) focus_ = 0;
  if (meaning == kEnd) focus_ = last;

  const bool filtered = key->character != 0 && meaning != kNext && meaning != kBackspace && meaning != kAbort;
  if (!filtered || PassesFilter(key->character)) fields_[focus_].entry.HandleKey(*key, meaning);

  if (meaning == kAbort) result_ = Status::kAborted;
  if (meaning == kSelect && focus_ == last) result_ = Status::kSuccess;
  if (meaning == kSelect && focus_ < last) ++focus_;
  return Status::kSuccess;
}

void InputBox::DrawTextInputField(size_t index) const {
  const Field& field = fields_[index];
  const auto [column, row] = FieldPosition(index);
  const int length = field.entry.maxLength();
  const bool focused = index == focus_;

  const Attribute label = focused ? background() | kWhite : colors();
  DrawString(column - TextWidth(field.prompt) - kPromptGap, row, field.prompt, label);
  DrawString(column, row, u"[", label);
  DrawString(column + length + 1, row, u"]", label);
  if (focused) FillArea({column + 1, row, length, 1}, foreground());
  DrawString(column + 1, row, CutToWidth(field.entry.Shown(), length), focused ? kWhite : colors());
}

bool InputBox::PassesFilter(char16_t character) const {
  const Field& field = fields_[focus_];
  const bool letter = AsciiUpper(character) != AsciiLower(character);
  switch (field.item.filter) {
    case InputFilter::kDigits:
      return IsDigit(character);
    case InputFilter::kLetters:
      return letter;
    case InputFilter::kLettersAndDigits:
      return letter || IsDigit(character);
    case InputFilter::kCallback: {
      Secret terminated = field.entry.text();
      terminated.Append(0);
      return !acceptKey_ || acceptKey_(static_cast<uint16_t>(focus_), character, terminated.view().data());
    }
    default:
      return true;
  }
}

}  // namespace

Status ShowTextInputBox(efi::HiiHandle strings, efi::StringId title, const InputBoxItem* items, uint16_t itemCount,
                        efi::InputKeyCallback acceptKey) {
  if (!strings) return Status::kUnsupported;
  const auto unusable = [](const InputBoxItem& item) { return !item.value || item.maxLength == 0; };
  if (!items || itemCount == 0 || std::any_of(items, items + itemCount, unusable)) return Status::kInvalidParameter;

  const LoweredTpl applicationLevel;
  InputBox box{strings, title, {items, itemCount}, acceptKey};
  return box.FitsScreen() ? box.Run() : Status::kUnsupported;
}

}  // namespace zorv::textui
