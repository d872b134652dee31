/*
 * Tells which settings differ from their values at entry, and packs such a list into a variable
 * and back. TakeEntryValueSnapshot has to run before the first edit, since CollectChangedSettings
 * takes the old values from that copy and the new ones from the edit values. Both are turned into
 * display text first, and it is the texts that are compared. MakeEventLog and ParseEventLog are
 * the two ends of one format: zero-terminated UTF-16 lines, the time first.
 */
#include "gui/pages/dialogs/change_log.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/firmware.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/questions/conditions.h"
#include "engine/questions/questions.h"
#include "engine/questions/special_controls.h"
#include "engine/variables/cache.h"
#include "engine/variables/stores.h"
#include "gui/framework/widgets/value_text.h"
#include "gui/pages/questions/question_value.h"

namespace zorv::gui {
namespace {

using engine::ControlRecord, engine::ControlType;

constexpr VariableName kEventLog{u"BiosEventLog", kSetupToolsGuid};

constexpr Guid kChipsetFormSet = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr efi::FormId kLoggedDynamicForm = 28672;
constexpr efi::FormId kUnloggedForms[] = {0, 10005, 10022, 10023, 10024, 10025, 10038, 10081, 10082, 10258, 10274};

struct EntryValueSnapshot {
  engine::VariableCache values;
  bool taken = false;
};

// A dynamic page passes only as kLoggedDynamicForm, and even then its form set must be one of the
// two.
bool IsLogged(const engine::PageRecord& page) {
  const Guid& formSet = engine::Database().FormSetOf(page).guid;
  return (!page.dynamic || page.formId == kLoggedDynamicForm) &&
         (formSet == engine::kMainFormSetGuid || formSet == kChipsetFormSet) &&
         std::find(std::begin(kUnloggedForms), std::end(kUnloggedForms), page.formId) == std::end(kUnloggedForms);
}

// A variable that had no value then, or came later, is compared with its stored one.
ByteSpan ValueAtEntry(engine::VariableIndex variable) {
  engine::VariableCache& values = Singleton<EntryValueSnapshot>().values;
  // What is read here goes into the snapshot, so a later list finds the same old value even after
  // a save.
  if (values[variable].empty()) {
    // Index 7 in a cache of 5 makes it grow to 8; a cache that is large enough keeps its size.
    values.Resize(std::max<size_t>(values.size(), variable + 1));
    values.Set(variable, engine::ReadEngineVariable(variable).valueOr({}));
  }
  return values[variable];
}

Text FormatNumericValue(const ControlRecord& control, uint64_t value) {
  const DisplayBase base = NumberBaseOf(control);
  return base == DisplayBase::kHexadecimal ? Format(u"%lx", value)
                                           : FormatNumberText(value, NumberTypeOf(control), base);
}

// Nothing when the question has no option to show, as when all of them are suppressed.
std::optional<Text> OptionText(const ControlRecord& control, uint64_t value) {
  const engine::OptionList list = engine::GetQuestionOptions(control);
  if (list.options.empty()) return std::nullopt;
  // A value that matches no option is shown as the first one: with options 0 and 1, a 7 reads like
  // 0.
  const auto option =
      std::find_if(list.options.begin(), list.options.end(), [&](auto& each) { return each.value == value; });
  return engine::HiiText(list.handle, (option == list.options.end() ? list.options.front() : *option).text);
}

bool IsListedSetting(const ControlRecord& control) {
  using enum ControlType;
  if (control.type != kOneOf && control.type != kCheckbox && control.type != kNumeric && control.type != kString)
    return false;
  return control.variable != engine::kNoVariable && !engine::GetConditionCompareValue(control) &&
         engine::EvaluateControlCondition(control) != engine::ControlCondition::kSuppress;
}

std::optional<Text> DescribeValue(const ControlRecord& control, ByteSpan value) {
  if (control.type == ControlType::kNumeric) return FormatNumericValue(control, LoadNumber(value));
  if (control.type == ControlType::kString) return StripColorEscapes(TextFromBytes(value));
  // One-of questions and checkboxes both get their text from the option list.
  const std::optional<Text> option = OptionText(control, LoadNumber(value));
  return option ? std::optional{StripColorEscapes(*option)} : std::nullopt;
}

}  // namespace

void TakeEntryValueSnapshot() {
  auto& snapshot = Singleton<EntryValueSnapshot>();
  // The flag is set even if the copy fails; the cache is then empty, and ValueAtEntry falls back
  // to stored values.
  if (!std::exchange(snapshot.taken, true)) snapshot.values = engine::EditCache().Clone().valueOr({});
}

std::vector<engine::ControlPtr> ListedSettings(bool (*wanted)(const engine::PageRecord&)) {
  std::vector<engine::ControlPtr> settings;
  for (const engine::PagePtr& page : engine::Database().pages) {
    if (!page->present() || !wanted(*page)) continue;
    for (const engine::ControlPtr& control : page->controls) {
      if (IsListedSetting(*control)) settings.push_back(control);
    }
  }
  return settings;
}

Text TrimmedPrompt(const ControlRecord& control) {
  Text prompt = engine::HiiText(control.handle, control.prompt);
  // For a prompt of spaces alone the search gives npos, and npos + 1 is 0, so all of it is erased.
  prompt.erase(prompt.find_last_not_of(u' ') + 1);
  return prompt.erase(0, prompt.find_first_not_of(u' '));
}

std::optional<Text> DescribeEditValue(const ControlRecord& control) {
  // Starts as zeros, which is what gets described if the read fails without writing.
  std::vector<uint8_t> value(engine::GetQuestionStorageWidth(control));
  IgnoreError(engine::ReadQuestionValue(control, value));
  return DescribeValue(control, value);
}

std::vector<Text> CollectChangedSettings() {
  std::vector<Text> lines;
  for (const engine::ControlPtr& control : ListedSettings(IsLogged)) {
    const size_t width = engine::GetQuestionStorageWidth(*control);
    // The snapshot holds whole variables, so the question's own bytes are cut out at its offset.
    const std::optional<Text> before =
        DescribeValue(*control, Clip(ValueAtEntry(control->variable), control->offset, width));
    const std::optional<Text> now = DescribeEditValue(*control);
    if (!before || !now || *before == *now) continue;
    Text line = Format(u"%s [%s]->[%s]", TrimmedPrompt(*control), *before, *now).substr(0, kMaxSettingLineLength);
    // The same question can stand on several pages. Lines are compared after the cut to 99
    // characters.
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
  }
  return lines;
}

Text TimeStampLine() {
  efi::Time now{};
  // If the clock gives nothing, the zeros stay and the line reads [00/00/00 00:00:00].
  IgnoreError(Runtime().GetTime(&now, nullptr));
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

std::vector<uint8_t> MakeEventLog(const std::vector<Text>& lines) {
  ByteWriter log;
  log.Utf16z(TimeStampLine());
  for (const Text& line : lines) log.Utf16z(line);
  return log.Take();
}

Status WriteEventLog(ByteSpan log) { return SetVariable(kEventLog, efi::kVariableNvBsRt, log); }

std::vector<Text> ParseEventLog(ByteSpan log) {
  std::vector<Text> lines;
  ByteReader in{log};
  while (Result<Text> line = in.Utf16z()) lines.push_back(std::move(*line));
  // The loop stops at the first text without a terminator; what is left of the log still counts as
  // a line.
  if (Text unterminated = TextFromBytes(in.Rest()); !unterminated.empty()) lines.push_back(std::move(unterminated));
  return lines;
}

std::vector<Text> ReadEventLog() { return ParseEventLog(GetVariableAlloc(kEventLog).valueOr({})); }

}  // namespace zorv::gui
