/*
 * Builds the text report by asking ListedSettings for the controls on the pages that IsReported
 * accepts, turning each into one line and joining the lines under a time stamp.
 */
#include "gui/pages/drives/settings_report.h"

#include "base/format.h"
#include "engine/forms/database.h"
#include "gui/pages/dialogs/change_log.h"

namespace zorv::gui {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kLineEnd[] = u"\r\n";

constexpr efi::FormId kUnreportedForms[] = {0,     10005, 10022, 10023, 10024, 10025, 10026,
                                            10027, 10038, 10081, 10082, 10258, 10274, 10494};

bool IsReported(const engine::PageRecord& page) {
  return !page.dynamic && engine::Database().FormSetOf(page).guid == engine::kMainFormSetGuid &&
         std::find(std::begin(kUnreportedForms), std::end(kUnreportedForms), page.formId) == std::end(kUnreportedForms);
}

}  // namespace

std::vector<uint8_t> BuildSettingsReport() {
  Text lines;
  for (const engine::ControlPtr& control : ListedSettings(IsReported)) {
    const std::optional<Text> value = DescribeEditValue(*control);
    if (!value) continue;
    // The cut comes before the line end is added, so a setting that is too long still ends its
    // line.
    lines += Format(u"%s [%s]", TrimmedPrompt(*control), *value).substr(0, kMaxSettingLineLength);
    lines += kLineEnd;
  }
  // Checked before the time stamp goes in, or a report without settings would not be empty.
  if (lines.empty()) return {};
  const Text report = kByteOrderMark + TimeStampLine() + kLineEnd + lines;
  const ByteSpan bytes = ElementBytes(report);
  return {bytes.begin(), bytes.end()};
}

}  // namespace zorv::gui
