// Calls into the drivers of form sets. A driver may do anything meanwhile, so every function works on a copy of the
// control it is given.
//
// An edit runs: SaveQuestionOldValue, for a password SaveQuestionNewValue, WriteQuestionValue and, for an interactive
// question, QuestionValueChanged. ChangeQuestionValue does all of that.
#pragma once

#include "base/result.h"
#include "engine/forms/records.h"
#include "uefi/hii_config_access.h"

namespace zorv::engine {

// Edits a question as the user does, and notes when it requires a reset. After a failure the old value is back.
Status ChangeQuestionValue(const ControlRecord& control, ByteSpan value);
Status ChangeQuestionNumber(const ControlRecord& control, uint64_t number);
// The same for a text or a password, which is encoded when its variable wants that.
Status ChangeQuestionText(const ControlRecord& control, TextView text);

// Both keep a value for the next QuestionValueChanged of an interactive question. Null forgets it.
void SaveQuestionOldValue(const ControlRecord* control);
void SaveQuestionNewValue(const ControlRecord* control, TextView password = {});

// Offers the edit value to the driver and takes over its answer. kChanging is followed by CHANGED when the driver
// accepts; meanwhile the edit cache holds the saved old value, and it still does after a refusal.
Status QuestionValueChanged(const ControlRecord& control, efi::BrowserAction action = efi::BrowserAction::kChanging);
void SendCallbackToInteractiveControls(efi::BrowserAction action);

// Tells an interactive question's driver of a password that a drive has taken already. The driver cannot undo it,
// and the edit cache, which other drivers can read, never holds it.
void TellOfDrivePassword(const ControlRecord& control, TextView password);

// CHANGING, with the prompt's string id as the value.
Status CallQuestionRefCallback(const ControlRecord& control);
// CHANGED with a 64-bit value. The driver's answer is not used.
void CallQuestionCallback(efi::HiiHandle handle, efi::QuestionId id, uint64_t value = 0);
// Routes the configuration string of an action.
Status CallQuestionStringCallback(const ControlRecord& control);

}  // namespace zorv::engine
