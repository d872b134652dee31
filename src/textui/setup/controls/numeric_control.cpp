#include "textui/setup/controls/numeric_control.h"

#include <algorithm>

#include "base/format.h"
#include "engine/questions/questions.h"
#include "strings/common.h"
#include "textui/drawing.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;

}  // namespace

Status NumericEditBase::Type(char16_t character) {
  if (!editing()) typed_.clear();
  SetEditing(true);
  if (typed_.size() < MaxCharacters()) typed_ += character;
  return Status::kSuccess;
}

Status NumericEditBase::RemoveLastCharacter() {
  typed_ = FieldText();
  SetEditing(true);
  if (!typed_.empty()) typed_.pop_back();
  return Status::kSuccess;
}

void NumericEditBase::DrawContent() {
  DrawPrompt();
  const CellRect field = valueArea();
  const int width = std::min(static_cast<int>(MaxCharacters()), field.width - 2);
  const Attribute inFocus =
      scheme().editBackground | (editing() ? scheme().editForeground : scheme().focusedForeground);
  const Attribute attribute = focused() ? inFocus : ValueColors();
  DrawRepeated(field.column, field.row, u' ', width, attribute);
  DrawString(field.column, field.row, CutToWidth(FieldText(), width), attribute);
}

// Three digits for each byte are enough; a single byte also needs room for its sign.
size_t NumericEditBase::MaxCharacters() const {
  return std::max<size_t>(3 * engine::GetQuestionStorageWidth(record()), 4);
}

NumericControl::NumericControl(TextApplication& application, engine::ControlPtr record)
    : Replaceable(application, record),
      signed_(engine::GetNumberDisplay(*record) == engine::NumberDisplay::kSigned),
      base_(engine::GetNumberDisplay(*record) == engine::NumberDisplay::kHexadecimal ? 16 : 10),
      minimum_(Extended(engine::GetQuestionMinimum(*record))),
      maximum_(Extended(engine::GetQuestionMaximum(*record))) {}

Text NumericControl::ValueText() const {
  const uint64_t value = Value();
  if (base_ == 16) return Format(u"%lx", value);
  // The formatter's decimal is signed, so the largest unsigned numbers are printed in two parts.
  return signed_ || value < kSignBit ? Format(u"%ld", value) : Format(u"%ld%d", value / 10, value % 10);
}

Status NumericControl::OnInput(Action& action) {
  if (IsSelection(action)) return Commit();
  if (!action.key()) return Status::kUnsupported;

  const char16_t character = action.key()->character;
  const ControlAction meaning = action.Meaning();
  if (meaning == ControlAction::kBackspace) return RemoveLastCharacter();
  if (HexDigitValue(character) >= 0 && HexDigitValue(character) < base_) return Type(character);
  if (meaning == ControlAction::kPlus || meaning == ControlAction::kMinus) {
    if (!editing()) return Step(meaning == ControlAction::kPlus);
    return signed_ ? Type(character) : Status::kUnsupported;
  }
  if (!editing()) return Status::kUnsupported;
  if (meaning == ControlAction::kAbort) {
    SetEditing(false);
    return Status::kSuccess;
  }
  // Any other key ends the edit and then does what it always does.
  IgnoreError(Commit());
  return Status::kUnsupported;
}

uint64_t NumericControl::Extended(uint64_t stored) const {
  const size_t unusedBits = 64 - 8 * std::clamp<size_t>(engine::GetQuestionStorageWidth(record()), 1, sizeof stored);
  return signed_ ? static_cast<int64_t>(stored << unusedBits) >> unusedBits : stored;
}

bool NumericControl::IsBelow(uint64_t a, uint64_t b) const {
  return signed_ ? static_cast<int64_t>(a) < static_cast<int64_t>(b) : a < b;
}

uint64_t NumericControl::Value() const {
  uint64_t value = Extended(engine::ReadQuestionNumber(record()));
  if (!InRange(value)) value = Extended(engine::ReadQuestionNumber(record(), engine::ValueSource::kStandardDefault));
  return IsBelow(value, minimum_) ? minimum_ : IsBelow(maximum_, value) ? maximum_ : value;
}

std::optional<uint64_t> NumericControl::ParseNumber(TextView text) const {
  const bool negative = text.starts_with(u'-');
  if (text.empty() || (negative && text.find(u'-', 1) != TextView::npos)) return minimum_;
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  uint64_t magnitude = 0;
  for (; !text.empty() && HexDigitValue(text[0]) >= 0; text.remove_prefix(1)) {
    if (__builtin_mul_overflow(magnitude, base_, &magnitude) ||
        __builtin_add_overflow(magnitude, HexDigitValue(text[0]), &magnitude)) {
      return std::nullopt;
    }
  }
  if (signed_ && magnitude > (negative ? kSignBit : kSignBit - 1)) return std::nullopt;
  return negative ? 0 - magnitude : magnitude;
}

Status NumericControl::Commit() {
  const std::optional<uint64_t> value = ParseNumber(FieldText());
  SetEditing(false);
  if (value && InRange(*value)) return StoreNumber(*value);
  ShowError(str::kInvalidInputRange);
  return Status::kSuccess;
}

Status NumericControl::Step(bool up) {
  const uint64_t step = engine::GetQuestionStep(record());
  if (step == 0) return Status::kUnsupported;
  const uint64_t value = Value();
  const uint64_t room = up ? maximum_ - value : value - minimum_;
  return step > room ? Status::kSuccess : StoreNumber(up ? value + step : value - step);
}

}  // namespace zorv::textui
