#include "engine/questions/questions.h"

#include <algorithm>
#include <iterator>

#include "base/firmware.h"
#include "base/secret.h"
#include "engine/forms/database.h"
#include "engine/hii/glyphs.h"
#include "engine/hii/strings.h"
#include "engine/hii/variable_stores.h"
#include "engine/hooks.h"
#include "engine/peers.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/conditions.h"
#include "engine/state.h"
#include "engine/variables/stores.h"
#include "strings/engine.h"
#include "uefi/runtime_services.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

uint8_t DateTimeStorage(const ControlRecord& control) {
  if (!control.question) return efi::kIfrStorageClock;
  const size_t flags = control.question.Is(kDate, kTime) ? field::kKindFlags : field::kQuestionFlags;
  return control.question.U8(flags) & efi::kIfrStorageMask;
}

Result<efi::Time> ReadStoredDateTime(const ControlRecord& control) {
  efi::Time time{};
  if (control.type == ControlType::kDate) {
    efi::HiiDate date;
    TRY(ReadQuestionValue(control, MutableBytesOf(date)));
    time.year = date.year;
    time.month = date.month;
    time.day = date.day;
  } else {
    efi::HiiTime clock;
    TRY(ReadQuestionValue(control, MutableBytesOf(clock)));
    time.hour = clock.hour;
    time.minute = clock.minute;
    time.second = clock.second;
  }
  return time;
}

Status WriteStoredDateTime(const ControlRecord& control, const efi::Time& wanted) {
  const efi::Time current = ReadStoredDateTime(control).valueOr({});
  // A field out of range keeps its current value, unless that is out of range too.
  const auto pick = [&](uint8_t efi::Time::*part, uint8_t lowest, uint8_t highest) {
    if (wanted.*part <= highest) return wanted.*part;
    return current.*part >= lowest && current.*part <= highest ? current.*part : lowest;
  };
  if (control.type == ControlType::kDate) {
    const efi::HiiDate date{wanted.year, pick(&efi::Time::month, 1, 12), pick(&efi::Time::day, 1, 31)};
    return WriteQuestionValue(control, BytesOf(date));
  }
  const efi::HiiTime clock{pick(&efi::Time::hour, 0, 23), pick(&efi::Time::minute, 0, 59),
                           pick(&efi::Time::second, 0, 59)};
  return WriteQuestionValue(control, BytesOf(clock));
}

Result<Buffer> ReadStoredQuestionValue(const ControlRecord& control, size_t width) {
  if (!Database().FindVariable(control.variable)) return Status::kNotFound;
  const VariableRecord record = Database().variables[control.variable];
  if (!IsVariableInEfiStore(control.variable, record)) {
    if (control.offset + width > record.size) return Status::kBadBufferSize;
    return ExtractQuestionValue(record, control.variable, control.offset, width);
  }
  const Buffer whole = TRY(ReadEngineVariable(control.variable));
  if (control.offset + width > whole.size()) return Status::kBadBufferSize;
  return Buffer::CopyOf(whole.span().subspan(control.offset, width));
}

size_t WidthInCells(TextView text) { return GetStringDisplayWidth(text) / kDisplayWidthPerCell; }

}  // namespace

OptionList GetQuestionOptions(const ControlRecord& control) {
  if (control.options) return {control.handle, *control.options};
  if (control.question.Is(kCheckbox)) return {State().hiiHandle, {{str::kDisabled, 0}, {str::kEnabled, 1}}};

  OptionList list{control.handle, {}};
  size_t depth = 0;
  std::optional<size_t> suppressedFrom;  // The depth of the SUPPRESS_IF that hides what is being walked.
  for (const Opcode op : control.question.Scope()) {
    if (op.Is(kEnd)) {
      if (suppressedFrom == --depth) suppressedFrom.reset();
      continue;
    }
    if (!suppressedFrom && op.Is(kOneOfOption)) {
      list.options.push_back({op.U16(field::kOperand), op.Number(field::kOptionValue, GetOptionValueWidth(op))});
    }
    if (!op.opensScope()) continue;
    if (!suppressedFrom && op.Is(kSuppressIf) && ConditionHolds(control, op)) suppressedFrom = depth;
    ++depth;
  }
  // No form can list them all: an operating system may number an option up to FFFF.
  if ((control.variable == slot::kDeleteBootOption || control.variable == slot::kDeleteDriverOption) &&
      State().bootOrders) {
    std::ranges::copy(State().bootOrders->DeletableOptions(control), std::back_inserter(list.options));
  }
  return list;
}

Status ReadQuestionValue(const ControlRecord& control, MutableByteSpan out, ValueSource source) {
  std::ranges::fill(out, 0);
  const MutableByteSpan value = Clip(out, 0, GetQuestionStorageWidth(control));
  if (!control.ownValue) return ReadEditValue(control.variable, control.offset, value, source);
  const bool edited = source == ValueSource::kEdited && !control.ownValue->empty();
  if (edited || !control.question.Is(kString, kPassword)) {
    CopyBytes(value, edited ? *control.ownValue : control.standardDefault);
  }
  return Status::kSuccess;
}

Status WriteQuestionValue(const ControlRecord& control, ByteSpan value) {
  SecretBytes fitted(GetQuestionStorageWidth(control));
  CopyBytes(fitted, value);
  if (!control.ownValue) return WriteEditValue(control.variable, control.offset, fitted);
  control.ownValue->assign(fitted.begin(), fitted.end());
  return Status::kSuccess;
}

uint64_t ReadQuestionNumber(const ControlRecord& control, ValueSource source) {
  uint64_t number = 0;
  IgnoreError(ReadQuestionValue(control, MutableBytesOf(number), source));
  return number;
}

Status WriteQuestionNumber(const ControlRecord& control, uint64_t number) {
  return WriteQuestionValue(control, BytesOf(number));
}

Text ReadQuestionText(const ControlRecord& control) {
  SecretBytes value(GetQuestionStorageWidth(control));
  IgnoreError(ReadQuestionValue(control, value));
  return TextFromBytes(value);
}

Status WriteQuestionText(const ControlRecord& control, TextView text) {
  return WriteQuestionValue(control, ElementBytes(text));
}

Status RefreshControlValue(const ControlRecord& given) {
  const ControlRecord control = given;
  const size_t width = GetQuestionStorageWidth(control);
  if (width == 0) return Status::kUnsupported;
  if (control.question.Is(kDate, kTime) && DateTimeStorage(control) != efi::kIfrStorageVariable)
    return Status::kSuccess;
  if (!control.ownValue) {
    const Result<Buffer> stored = ReadStoredQuestionValue(control, width);
    if (!stored) return Status::kSuccess;
    if (!SameBytes(*stored, Clip(EditCache()[control.variable], control.offset, width))) {
      return EditCache().Write(control.variable, control.offset, *stored);
    }
  }
  if (control.interactive) IgnoreError(QuestionValueChanged(control, efi::BrowserAction::kRetrieve));
  return Status::kSuccess;
}

Result<efi::Time> ReadRtcDateTime(const ControlRecord& control) {
  efi::Time time{};
  efi::Boolean enabled = 0;
  efi::Boolean pending = 0;
  switch (DateTimeStorage(control)) {
    case efi::kIfrStorageVariable:
      return ReadStoredDateTime(control);
    case efi::kIfrStorageClock:
      TRY(Runtime().GetTime(&time, nullptr));
      return time;
    case efi::kIfrStorageWakeup:
      TRY(Runtime().GetWakeupTime(&enabled, &pending, &time));
      return time;
    default:
      return Status::kUnsupported;
  }
}

Status WriteRtcDateTime(const ControlRecord& control, const efi::Time& time) {
  switch (DateTimeStorage(control)) {
    case efi::kIfrStorageVariable:
      return WriteStoredDateTime(control, time);
    case efi::kIfrStorageClock:
      return Runtime().SetTime(&time);
    case efi::kIfrStorageWakeup:
      return Runtime().SetWakeupTime(true, &time);
    default:
      return Status::kUnsupported;
  }
}

bool IsPasswordControl(const ControlRecord& control) {
  return control.variable == slot::kPasswords || control.variable == slot::kHddSecurity;
}

bool IsStringValueSet(const ControlRecord& control) {
  char16_t first = 0;
  IgnoreError(ReadQuestionValue(control, MutableBytesOf(first)));
  return first != 0;
}

bool MatchesQuestionPassword(const ControlRecord& control, TextView typed) {
  SecretBytes stored(GetQuestionStorageWidth(control));
  if (IsError(ReadQuestionValue(control, stored))) return false;
  if (IsPasswordControl(control)) return Hooks().matchPassword(typed, stored);
  SecretBytes padded(stored.size());
  CopyBytes(padded, ElementBytes(typed));
  return padded == stored;
}

Result<Buffer> EncodePasswordCopy(TextView password, size_t size) {
  Buffer encoded = TRY(Buffer::Allocate(size));
  if (password.empty()) return encoded;
  CopyBytes(encoded, ElementBytes(password));
  Hooks().encodePassword({reinterpret_cast<char16_t*>(encoded.data()), size / sizeof(char16_t)});
  return encoded;
}

size_t GetStringWidthCells(efi::HiiHandle handle, efi::StringId id) {
  return id == kInvalidStringId ? 0 : WidthInCells(HiiText(handle, id));
}

size_t GetMultiLineWidthCells(efi::HiiHandle handle, efi::StringId id) {
  constexpr TextView kLineBreak = u"\r\n";
  const Text text = id == kInvalidStringId ? Text{} : HiiText(handle, id);
  size_t widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineBreak, start), text.size());
    widest = std::max(widest, WidthInCells(TextView{text}.substr(start, end - start)));
    start = end + kLineBreak.size();
  }
  return widest;
}

}  // namespace zorv::engine
