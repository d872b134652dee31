// The choices of the order and language questions, which no form can know. Each function takes a copy of a template
// (CopyDynamicControl) and sets its options.
#pragma once

#include <vector>

#include "engine/forms/records.h"
#include "uefi/types.h"

namespace zorv::post {

// The options in list order, then "Disabled".
void BuildBootOptionOptions(engine::ControlRecord& control);
void BuildDriverOptionOptions(engine::ControlRecord& control);
// The devices of the current legacy group. Moves control.offset, so far counted from the group's first entry, to its
// place in the variable.
void BuildLegacyDeviceOptions(engine::ControlRecord& control);
// Moves the control, with its prompt and help, into the engine's string package.
void BuildLanguageOptions(engine::ControlRecord& control);

// The choices of a delete question: every option of its list but the legacy ones, which stand for kinds of device.
std::vector<engine::Option> DeletableOptions(const engine::ControlRecord& question);

// The name of the option at an index of its list, as a string of that package list.
efi::StringId GetBootOptionNameId(efi::HiiHandle handle, size_t index);
efi::StringId GetDriverOptionNameId(efi::HiiHandle handle, size_t index);

}  // namespace zorv::post
