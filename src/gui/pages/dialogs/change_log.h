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

// What this list and the settings report have in common.
inline constexpr size_t kMaxSettingLineLength = 99;
// The visible, ordinary questions with a value on the pages that `wanted` accepts.
std::vector<engine::ControlPtr> ListedSettings(bool (*wanted)(const engine::PageRecord&));
Text TrimmedPrompt(const engine::ControlRecord& control);
// Nothing for a question that has no option to show.
std::optional<Text> DescribeEditValue(const engine::ControlRecord& control);

}  // namespace zorv::gui
