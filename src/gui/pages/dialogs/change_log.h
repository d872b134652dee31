// The list of settings changed since setup was first entered, and "BiosEventLog", which keeps that of the last save.
#pragma once

#include <optional>
#include <vector>

#include "base/variables.h"
#include "engine/forms/records.h"

namespace zorv::gui {

inline constexpr Guid kSetupToolsGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// Keeps the edit values as the old ones of every later list, unless an earlier run of this boot has.
void TakeEntryValueSnapshot();

// Lines such as "Fast Boot [Disabled]->[Enabled]".
std::vector<Text> CollectChangedSettings();

// This moment, as in "[2026/03/15 08:30:12]".
Text TimeStampLine();

// The lines behind the time of this moment, as they are stored.
std::vector<uint8_t> MakeEventLog(const std::vector<Text>& lines);
Status WriteEventLog(ByteSpan log);
std::vector<Text> ParseEventLog(ByteSpan log);
std::vector<Text> ReadEventLog();

// Whether a list of settings names this control: a visible, ordinary question with a value.
bool IsListedSetting(const engine::ControlRecord& control);
Text TrimmedPrompt(const engine::ControlRecord& control);
// A value of the question as such a list shows it.
Text DescribeValue(const engine::ControlRecord& control, ByteSpan value);
Text DescribeEditValue(const engine::ControlRecord& control);

}  // namespace zorv::gui
