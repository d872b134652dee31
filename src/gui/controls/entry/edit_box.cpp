#include "gui/controls/entry/edit_box.h"

#include "base/scoped_value.h"
#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/state.h"
#include "gui/framework/application.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"
#include "strings/common.h"

namespace zorv::gui {
namespace {

constexpr char16_t kMaskCharacter = u'*';
// Keeps the text clear of the frame.
constexpr int kTextMargin = 14;

// What a driver's callback reads through GetInputModifierFlags.
constexpr uint64_t kCommittedByPlus = 1 << 0;
constexpr uint64_t kCommittedByMinus = 1 << 1;

const efi::KeyRecord& LastKey() { return GetApplication().key(); }

bool IsFunctionKey(const efi::KeyRecord& key) {
  return key.scanCode >= efi::ScanCode::kF1 && key.scanCode <= efi::ScanCode::kF12;
}

}  // namespace

CEditBox::CEditBox(CView& parent) : CLeafControl(parent), label_(AddLabel(contentView(), Align::kStart)) {
  UseFieldFrame();
  KeepOnOneLine(label_);
  label_.SetTextMargin({kTextMargin, 0});
}

void CEditBox::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  if (const auto alignment = style.Get(style::TextAlign)) label_.SetHorizontalAlignment(*alignment);
  if (const auto x = style.Get(style::TextX)) label_.view().SetX(*x);
  style.Read(style::AutoCommit, autoCommit_);
  style.Read(style::ReportPassword, reportPassword_);
  ApplyFont(label_);
  SetTextColor(label_, theme().text.normal);
}

std::optional<NumberRange> CEditBox::range() const {
  const auto* record = std::get_if<NumericRangeRecord>(&resource());
  if (!record || !IsNumberType(valueType())) return std::nullopt;
  return NumberRange{*record, valueType()};
}

DisplayBase CEditBox::base() const {
  const auto* record = std::get_if<NumericRangeRecord>(&resource());
  return record ? record->base : DisplayBase::kSignedDecimal;
}

// A number needs no minimum length: too few digits are out of range anyway.
StringRangeRecord CEditBox::lengths() const {
  if (const std::optional<NumberRange> numbers = range()) return {0, static_cast<uint16_t>(numbers->maximumLength())};
  const auto* record = std::get_if<StringRangeRecord>(&resource());
  return record && (isString() || isPassword()) ? *record : StringRangeRecord{};
}

std::optional<uint64_t> CEditBox::ParseNumber(const Secret& text) const {
  const ValueData value = ParseValueText(text.view(), valueType(), base());
  const auto* number = std::get_if<uint64_t>(&value);
  return number ? std::optional{*number} : std::nullopt;
}

Secret CEditBox::FormatNumber(uint64_t number) const { return Secret{FormatNumberText(number, valueType(), base())}; }

void CEditBox::SetValueData(ValueData value) {
  hasValue_ = !std::holds_alternative<std::monostate>(value);
  dirty_ = false;
  if (Text* password = isPassword() ? std::get_if<Text>(&value) : nullptr) {
    SetCommitted(Secret{*password});
    Wipe({reinterpret_cast<uint8_t*>(password->data()), password->size() * sizeof(char16_t)});
    return CLeafControl::SetValueData({});
  }
  if (hasValue_) SetCommitted(Secret{FormatValueText(value, valueType(), base()).value_or(Text{})});
  CLeafControl::SetValueData(std::move(value));
}

void CEditBox::SetCommitted(Secret text) {
  committed_ = std::move(text);
  Revert();
}

// A value from outside may be longer than what can be typed. It is shown whole until it is edited.
void CEditBox::Revert() {
  typed_ = Secret{committed_.view().substr(0, lengths().maximumLength)};
  Show(isPassword() ? typed_ : committed_);
}

void CEditBox::Show(const Secret& text) {
  const Text shown = isPassword() ? Text(text.size(), kMaskCharacter) : Text{text.view()};
  label_.SetText(shown);
  if (!dirty_) return;
  // While typing, the end of a long text is the part to see.
  const int room = label_.view().width() - 2 * kTextMargin;
  for (size_t start = 1; start < shown.size() && label_.textWidth() > room; ++start)
    label_.SetText(TextView{shown}.substr(start));
}

void CEditBox::PickStateColours() {
  SetTextColor(label_, theme().text[look()]);
  PickBackground(look());
  SetFrameColors(theme().border[look()], theme().fill[look()]);
}

CView* CEditBox::GetInnerView() { return &label_.view(); }

void CEditBox::OnClick(const PointerEvent&) {
  if (!operable()) return;
  const bool digitsOnly = IsNumberType(valueType()) && base() != DisplayBase::kHexadecimal;
  ShowOverlayForEditBox(digitsOnly ? efi::OverlayInputMode::kNumeric : efi::OverlayInputMode::kText);
}

void CEditBox::OnLeftUpElsewhere(const PointerEvent&) {
  // A press on the on-screen keyboard is typing, not leaving.
  if (!operable() || OverlayPressed()) return;
  HideOverlay();
  CommitIfAutomatic();
}

void CEditBox::OnFocusOut() {
  CLeafControl::OnFocusOut();
  if (typed_.empty()) Revert();
  CommitIfAutomatic();
  HideOverlay();
}

bool CEditBox::OnKey(ControlAction action) {
  if (CLeafControl::OnKey(action)) return true;
  if (!editable()) return false;
  if (IsFunctionKey(LastKey())) return CommitBeforeHotKey();
  return action == ControlAction::kSelect ? Commit() : OnEditKey(action);
}

// A hot key acts on the entry as it is seen: saving must list it. A box that the commit opens uses the key up.
bool CEditBox::CommitBeforeHotKey() {
  const efi::ScanCode hotKey = LastKey().scanCode;
  CommitIfAutomatic();
  return LastKey().scanCode != hotKey;
}

bool CEditBox::OnEditKey(ControlAction action) {
  switch (action) {
    case ControlAction::kPlus:
    case ControlAction::kMinus:
      return OnPlusOrMinus(action);
    case ControlAction::kSpace:
      return isPassword() ? TypeCharacter(action) : TypeSpace();
    case ControlAction::kBackspace:
      Backspace();
      return true;
    default:
      return TypeCharacter(action);
  }
}

bool CEditBox::OnPlusOrMinus(ControlAction action) {
  const bool plus = action == ControlAction::kPlus;
  if (const std::optional<NumberRange> numbers = range()) {
    StepNumber(*numbers, plus);
    return true;
  }
  if (isPassword() || !autoCommit_) return TypeCharacter(action);

  uint64_t& flags = engine::State().inputModifierFlags;
  const ScopedValue modified{flags, flags | (plus ? kCommittedByPlus : kCommittedByMinus)};
  return Commit();
}

void CEditBox::StepNumber(const NumberRange& range, bool up) {
  Report(ControlEventCode::kEditUpdate);
  const std::optional<uint64_t> number = ParseNumber(committed_);
  if (!number) return;
  SetCommitted(FormatNumber(up ? range.StepUp(*number) : range.StepDown(*number)));
  if (autoCommit_) Commit();
}

void CEditBox::Backspace() {
  if (typed_.empty()) return;
  if (!dirty_) Report(ControlEventCode::kEditUpdate);
  typed_.RemoveLast();
  dirty_ = true;
  if (isPassword()) ReportPasswordKey(ControlAction::kBackspace);
  Show(typed_);
}

bool CEditBox::TypeSpace() {
  if (!isString()) return false;
  if (typed_.size() < lengths().maximumLength) {
    typed_.Append(u' ');
    dirty_ = true;
    Show(typed_);
  }
  return true;
}

bool CEditBox::TypeCharacter(ControlAction action) {
  const efi::KeyRecord key = LastKey();
  if (key.scanCode != efi::ScanCode::kNone || key.character < u' ') return false;
  const bool replaces = autoCommit_ && !dirty_;
  if (!replaces && typed_.size() >= lengths().maximumLength) return true;

  Report(ControlEventCode::kEditUpdate);
  if (replaces) typed_.Clear();
  dirty_ = true;
  if (const char16_t accepted = Accept(key.character, action)) typed_.Append(accepted);
  Show(typed_);
  return true;
}

// The character as it is stored, or 0 to drop it.
char16_t CEditBox::Accept(char16_t character, ControlAction action) {
  if (isPassword()) {
    const char16_t answer = ReportPasswordKey(action);
    return answer == ControlEvent::kRefusedCharacter ? 0 : answer;
  }
  if (isString() || IsDigit(character)) return character;
  return base() == DisplayBase::kHexadecimal && HexDigitValue(character) >= 0 ? AsciiUpper(character) : 0;
}

char16_t CEditBox::ReportPasswordKey(ControlAction action) {
  ControlEvent event{.code = KeyEventCode(action), .item = userValue(), .character = LastKey().character};
  Report(event);
  return event.character;
}

void CEditBox::CommitIfAutomatic() {
  if (autoCommit_ && dirty_ && editable()) Commit();
}

bool CEditBox::Commit() {
  // First, since a popup that the commit opens takes the focus, which would commit again.
  dirty_ = false;
  HideOverlay();
  if (isPassword()) return CommitPassword();
  const std::optional<NumberRange> numbers = range();
  numbers ? CommitNumber(*numbers) : CommitString();
  return true;
}

// Enter moves on to the next field.
bool CEditBox::CommitPassword() {
  const Secret password = typed_;
  bool handled = false;
  for (CView* ancestor = view().parent(); ancestor && !handled; ancestor = ancestor->parent())
    handled = ancestor->OnKey(ControlAction::kDown);
  if (reportPassword_) Report(ControlEventCode::kActivated, password.view());
  return handled;
}

void CEditBox::CommitString() {
  if (typed_.size() < lengths().minimumLength) return Revert();
  // A copy, because the callback may set a new value while it reads this one.
  const Secret text = typed_;
  Show(text);
  Report(ControlEventCode::kActivated, text.view());
}

void CEditBox::CommitNumber(const NumberRange& range) {
  const std::optional<uint64_t> typed = ParseNumber(typed_);
  if (!typed || !range.Contains(*typed)) {
    Revert();
    IgnoreError(engine::ShowMessageBox(engine::EngineText(str::kError), engine::EngineText(str::kInvalidInputRange)));
    return;
  }
  const uint64_t number = range.RoundDown(*typed);
  SetCommitted(FormatNumber(number));
  if (view().focusable()) Report(ControlEventCode::kActivated, number);
}

void CEditBox::LayoutWidth() {
  CLeafControl::LayoutWidth();
  StretchWidth(label_.view());
}

void CEditBox::LayoutHeight() {
  CLeafControl::LayoutHeight();
  StretchHeight(label_.view());
}

}  // namespace zorv::gui
