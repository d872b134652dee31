#include "textui/setup/controls/setup_control.h"

#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "strings/common.h"
#include "textui/drawing.h"
#include "textui/popups/dialogs.h"
#include "textui/screen.h"
#include "textui/setup/text_application.h"
#include "textui/text_layout.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

using engine::ControlCondition;

bool Shows(ControlCondition condition) {
  return condition == ControlCondition::kNone || condition == ControlCondition::kGrayOut;
}

}  // namespace

SetupControl::SetupControl(TextApplication& application, engine::ControlPtr record)
    : application_(application), record_(std::move(record)), countdown_(record_->refreshCode) {
  SetAttributes(scheme_.controlForeground, scheme_.controlBackground);
}

bool SetupControl::IsShown() const { return Shows(engine::EvaluateControlCondition(*record_)); }

bool SetupControl::AcceptsFocus() const {
  return engine::EvaluateControlCondition(*record_) == ControlCondition::kNone;
}

void SetupControl::SetFocus(bool focused) {
  focused_ = focused;
  if (!focused) editing_ = false;
}

int SetupControl::GetControlHeight() const { return RowsFor(Prompt(), area().width); }

Status SetupControl::Draw() {
  const ControlCondition condition = engine::EvaluateControlCondition(*record_);
  if (!Shows(condition)) return Status::kUnsupported;
  grayed_ = condition == ControlCondition::kGrayOut;
  DrawContent();
  MarkRowsDirty(area().row, area().lastRow());
  return Status::kSuccess;
}

Status SetupControl::HandleAction(Action& action) {
  if (action.isTick()) return OnTick();
  if (record_->readOnly || (!action.key() && !action.mouse())) return Status::kUnsupported;
  return OnInput(action);
}

Status SetupControl::OnTick() { return CountDown() ? engine::RefreshControlValue(*record_) : Status::kUnsupported; }

void SetupControl::DrawContent() { DrawText(area(), Prompt(), ValueColors()); }

bool SetupControl::IsSelection(const Action& action) const {
  return (action.key() || action.IsMouseInside(area())) && action.Meaning() == ControlAction::kSelect;
}

bool SetupControl::CountDown() {
  if (countdown_ == 0 || editing_ || application_.currentPage().IsPageBusy() || --countdown_ != 0) return false;
  countdown_ = record_->refreshCode;
  return true;
}

Text SetupControl::Prompt() const { return engine::HiiText(record_->handle, record_->prompt); }

int SetupControl::promptWidth() const { return CurrentTextLayout().valueOffset - area().column; }

CellRect SetupControl::valueArea() const {
  const int offset = CurrentTextLayout().valueOffset;
  return {area().column + offset, area().row, area().width - offset, area().height};
}

int SetupControl::RowsFor(TextView text, int width) { return static_cast<int>(WrapString(text, width).size()); }

Attribute SetupControl::Unfocused(Attribute foreground) const {
  return background() | (grayed_ ? kDarkGray : foreground);
}

Attribute SetupControl::ValueColors() const {
  return focused_ ? scheme_.focusedBackground | scheme_.focusedForeground : Unfocused(foreground());
}

void SetupControl::DrawText(CellRect area, TextView text, Attribute attribute) {
  if (area.height > 1) return DrawMultiLineString(area, text, attribute);
  DrawString(area.column, area.row, CutToWidth(text.substr(0, text.find_first_of(u"\r\n")), area.width), attribute);
}

void SetupControl::DrawPrompt(Attribute attribute) const {
  DrawText({area().column, area().row, promptWidth(), area().height}, Prompt(), attribute);
}

void SetupControl::DrawPrompt() const {
  DrawPrompt(Unfocused(focused_ ? scheme_.focusedPromptForeground : scheme_.promptForeground));
}

Status SetupControl::StoreNumber(uint64_t value) const {
  TRY(engine::ChangeQuestionNumber(*record_, value));
  if (record_->variable != engine::slot::kLanguage) return Status::kSuccess;
  const ByteSpan bytes = Clip(BytesOf(value), 0, engine::GetQuestionStorageWidth(*record_));
  return engine::WriteSavedValue(record_->variable, record_->offset, bytes);
}

void SetupControl::ShowError(efi::StringId message) const {
  SavedScreen page = SaveScreen();
  IgnoreError(RunTextMessageBox(engine::EngineMessage(str::kError, message), efi::MessageBoxType::kOk));
  RestoreScreen(std::move(page));
}

}  // namespace zorv::textui
