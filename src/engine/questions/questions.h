// What a front end needs to know of a question, and its value. Prompt, help and offset are fields of ControlRecord.
#pragma once

#include <vector>

#include "base/result.h"
#include "engine/forms/records.h"
#include "engine/variables/cache.h"

namespace zorv::efi {
struct Time;
}

namespace zorv::engine {

// The limits of a number, or of a text's length in characters; 0 for a question without them.
uint64_t GetQuestionMinimum(const ControlRecord& control);
uint64_t GetQuestionMaximum(const ControlRecord& control);
uint64_t GetQuestionStep(const ControlRecord& control);

enum class NumberDisplay { kSigned, kUnsigned, kHexadecimal };
NumberDisplay GetNumberDisplay(const ControlRecord& control);

// The text in the value column of a TEXT statement.
efi::StringId GetSecondTextId(const ControlRecord& control);

// The bytes that a question takes in its variable; 0 for statements.
size_t GetQuestionStorageWidth(const ControlRecord& control);
// The bytes of one option's value: for an ordered list, of one entry.
size_t GetOptionValueWidth(const ControlRecord& control);
size_t GetOptionValueWidth(Opcode option);

struct OptionList {
  efi::HiiHandle handle = nullptr;  // Of the options' texts.
  std::vector<Option> options;
};

// The options that are not suppressed now. A check box has "Disabled" and "Enabled".
OptionList GetQuestionOptions(const ControlRecord& control);

// The edit value of a question, also of one that has no variable. A write of fewer bytes than the storage width is
// zero-extended and a longer one cut.
Status ReadQuestionValue(const ControlRecord& control, MutableByteSpan out, ValueSource source = ValueSource::kEdited);
Status WriteQuestionValue(const ControlRecord& control, ByteSpan value);
uint64_t ReadQuestionNumber(const ControlRecord& control, ValueSource source = ValueSource::kEdited);
Status WriteQuestionNumber(const ControlRecord& control, uint64_t number);
Text ReadQuestionText(const ControlRecord& control);
Status WriteQuestionText(const ControlRecord& control, TextView text);

// Takes over a value that changed in the store. When it did not, an interactive question's driver gets RETRIEVE.
Status RefreshControlValue(const ControlRecord& control);

// A date or time from where the question keeps it: the clock, the wake-up alarm or its variable.
Result<efi::Time> ReadRtcDateTime(const ControlRecord& control);
Status WriteRtcDateTime(const ControlRecord& control, const efi::Time& time);

// Whether the password is kept encoded, in the setup or the hard-disk password variable.
bool IsPasswordControl(const ControlRecord& control);
// Whether a text or password question holds any text.
bool IsStringValueSet(const ControlRecord& control);
// Whether `typed` is the password that the question holds: through the board's check when it is kept encoded, or else
// as it was typed.
bool MatchesQuestionPassword(const ControlRecord& control, TextView typed);
// The stored form of a password, `size` bytes long; all zero for an empty password.
Result<Buffer> EncodePasswordCopy(TextView password, size_t size);

// The text cells that a string takes, and that its widest line takes.
size_t GetStringWidthCells(efi::HiiHandle handle, efi::StringId id);
size_t GetMultiLineWidthCells(efi::HiiHandle handle, efi::StringId id);

}  // namespace zorv::engine
